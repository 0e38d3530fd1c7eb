#pragma once

#include "game/prelude.h"

namespace quillby::game {

// A pooled component that knows one spell of use from the next.
class Reusable : public Behaviour {
public:
    // True until the spell in which it was taken has ended. A routine that is hosted elsewhere outlives its object's
    // use, and looks at this after each wait:
    //
    //     const Use use = CurrentUse();
    //     co_yield Co::Wait(1.0f);
    //     if (!use) co_return;
    class Use {
    public:
        explicit Use(const Reusable* object) : m_object(object), m_number(object->m_useNumber) {}
        explicit operator bool() const { return m_object && m_object->m_isInUse && m_object->m_useNumber == m_number; }

    private:
        Ref<const Reusable> m_object;
        int m_number;
    };

    bool IsInUse() const { return m_isInUse; }
    Use CurrentUse() const { return Use(this); }

protected:
    void BeginUse() {
        ++m_useNumber;
        m_isInUse = true;
    }
    void EndUse() { m_isInUse = false; }
    bool HasBeenUsed() const { return m_useNumber > 0; }

private:
    int m_useNumber = 0;
    bool m_isInUse = false;
};

}  // namespace quillby::game
