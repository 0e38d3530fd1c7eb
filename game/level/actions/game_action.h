#pragma once

#include <concepts>
#include <optional>
#include <typeinfo>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class GameActionHandler;
class GridView;

ENUMERATION(GameActionChildOrder, Sequential = 0, Concurrent = 1);

// Shows one event that the rules reported. The events that it caused are its children, so the actions of one step of
// the rules form a tree. An action is leased from the handler's pool, runs once, and gives itself back: a parent does
// not own its children, and goes on listing those that have ended.
//
// Its routines run on the board's clock and end with the board view.
class GameAction {
public:
    GameAction() = default;
    // A pooled action is refilled by assignment, which leaves its place in the pool and in the tree alone.
    GameAction(const GameAction&) {}
    GameAction& operator=(const GameAction&) { return *this; }
    virtual ~GameAction() = default;

    // Called on every action of a tree before any of them runs.
    virtual void PreProcess() {}
    // The result is what to wait for, and may be empty. Throws when the action has already run.
    Routine Run();
    // Plays what the event caused, without the event itself, and then gives the action back.
    Routine RunChildrenAndDispose();
    // Gives the action back, but not its children.
    void Dispose();

    virtual GameActionChildOrder ChildOrder() const { return GameActionChildOrder::Concurrent; }
    // The tile or layer that the event belongs to, for the kinds of event that follow their object around.
    virtual std::optional<int> Id() const { return std::nullopt; }
    std::string ToString() const;

    const std::vector<GameAction*>& Children() const { return m_children; }
    void AddChild(GameAction& child);
    void RemoveChild(GameAction& child);

    // Null unless the action is of that class. Every class of action is final.
    template <class T>
    T* As() {
        return typeid(*this) == typeid(T) ? static_cast<T*>(this) : nullptr;
    }
    GameAction* Parent() const { return m_parent; }
    template <class T>
    T* ParentAs() const {
        return m_parent ? m_parent->As<T>() : nullptr;
    }

    // Finding leaves a child in place; extracting takes it out of the list, though it still knows its parent.
    template <class T>
    T* FindChild(std::optional<int> id = std::nullopt) const {
        return static_cast<T*>(FindChild(typeid(T), id));
    }
    template <class T>
    T* ExtractChild(std::optional<int> id = std::nullopt) {
        T* child = FindChild<T>(id);
        std::erase(m_children, child);
        return child;
    }
    template <class T>
    std::vector<T*> FindChildren() const {
        std::vector<T*> found;
        for (GameAction* child : m_children) {
            if (T* match = child->As<T>()) found.push_back(match);
        }
        return found;
    }
    template <class T>
    std::vector<T*> ExtractChildren() {
        std::vector<T*> found = FindChildren<T>();
        std::erase_if(m_children, [](GameAction* child) { return child->As<T>() != nullptr; });
        return found;
    }
    // Of any class.
    std::vector<GameAction*> ExtractChildrenWithId(int id);

protected:
    // Starts showing the event. It has to see to it that the children run and that the action is disposed.
    virtual Routine Play() { return RunChildrenAndDispose(); }

    // Plays the children in their order and keeps the action.
    Routine RunChildren();
    // Starts them all at once.
    template <std::derived_from<GameAction> T>
    Routine RunActions(const std::vector<T*>& actions) {
        std::vector<Routine> routines;
        for (T* action : actions) routines.push_back(action->Run());
        return WhenAll(std::move(routines));
    }

    Routine Start(Steps steps) const;
    // Empty when there is nothing left to wait for.
    Routine WhenAll(std::vector<Routine> routines) const;

    // For a view that another branch of the tree is about to make. It gives up after a moment.
    Steps CoWaitView(int id) const;
    void ShowScore(Vec3 localPosition, int64_t score) const;

    GameActionHandler& Handler() const { return *m_handler; }
    GridView& Board() const;

private:
    friend class GameActionPool;

    // An abandoned action was leased when the handler was reset: it may still come back, but is not missed.
    enum class Lease { Idle, Leased, Abandoned };

    GameAction* FindChild(const std::type_info& type, std::optional<int> id) const;
    Steps CoRunChildren(bool disposeAfterDone);

    GameActionHandler* m_handler = nullptr;
    std::vector<GameAction*>* m_idleActions = nullptr;  // of its class
    GameAction* m_parent = nullptr;
    std::vector<GameAction*> m_children;
    Lease m_lease = Lease::Idle;
    bool m_hasRun = false;
};

// An event that concerns one tile or layer.
class GameActionWithId : public GameAction {
public:
    explicit GameActionWithId(int id) : m_id(id) {}

    std::optional<int> Id() const final { return m_id; }

protected:
    int m_id;
};

// An action whose children play one after another.
class SequentialAction : public GameAction {
public:
    GameActionChildOrder ChildOrder() const final { return GameActionChildOrder::Sequential; }
};

// The top of the tree of one step.
class RootAction final : public SequentialAction {};

class SequentialGroupAction final : public SequentialAction {};

class ConcurrentGroupAction final : public GameAction {};

}  // namespace quillby::game
