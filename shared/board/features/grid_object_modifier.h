#pragma once

namespace quillby::rules {

class Gamelogic;
class GridObjectInstance;

// Changes what a board object counts for while it is attached to it. Made by GridObjectFactory::CreateModifier.
class GridObjectModifier {
public:
    GridObjectModifier(const GridObjectModifier&) = delete;
    GridObjectModifier& operator=(const GridObjectModifier&) = delete;
    virtual ~GridObjectModifier() = default;

    bool AffectsCombos() const { return m_affectsCombos; }
    virtual int ModifyObjectiveValue(int value) const { return value; }
    virtual int ModifyChildObjectiveValue(int value) const { return value; }

    virtual void Init(Gamelogic& gamelogic, GridObjectInstance* instance);
    virtual void Transfer(GridObjectInstance* instance) { m_instance = instance; }
    virtual void Dispose();
    // Leaves its object, if it still has one.
    virtual void Remove();

protected:
    explicit GridObjectModifier(bool affectsCombos) : m_affectsCombos(affectsCombos) {}

    Gamelogic* m_gamelogic = nullptr;
    GridObjectInstance* m_instance = nullptr;

private:
    bool m_affectsCombos;
};

}  // namespace quillby::rules
