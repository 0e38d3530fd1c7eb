#pragma once

#include <string>
#include <vector>

#include "framework/korvel.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::korvel {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// An application, and a list in which a test notes what happened.
class FrameworkTest : public test::EngineTest {
protected:
    // The notes go after the application, whose end may still add some.
    ~FrameworkTest() override { EndApplication(); }

    template <class T = Behaviour>
    static Ref<T> Add(std::string name = "Host") {
        return SceneObject::Create(std::move(name))->AddComponent<T>();
    }

    void Note(std::string what) { m_notes.push_back(std::move(what)); }
    Callback<> Noting(std::string what) {
        return [this, what] { Note(what); };
    }
    std::vector<std::string> TakeNotes() { return std::exchange(m_notes, {}); }

private:
    std::vector<std::string> m_notes;
};

}  // namespace quillby::korvel
