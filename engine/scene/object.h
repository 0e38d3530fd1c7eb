#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace quillby::engine {

class Object;

// Names one object for good: a slot of the object table, and which of that slot's occupants is meant.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    // Null once the object is destroyed.
    Object* Resolve() const;

    friend bool operator==(ObjectId, ObjectId) = default;
};

// Anything that a Ref or a Callback can point at: scene objects, components and assets, which the engine owns,
// and any plain class that wants its callbacks to end with it. Objects belong to the main thread.
class Object {
public:
    Object();
    // A copy is an object of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Identity() const { return m_identity; }
    // Counts up from 1 in order of creation and is never used twice.
    int InstanceId() const { return m_instanceId; }
    // Only code that is still running on a destroyed object, or has pinned it, can see this true.
    bool IsDestroyed() const { return !m_identity.Resolve(); }

private:
    ObjectId m_identity;
    int m_instanceId;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t pins = 0;
    bool isOccupied = false;
};
// Slot 0 stays empty: it is what a null Ref points at.
extern ObjectSlot* objectSlots;

// Whether an object is of the kind that a search or a field wants.
using ObjectTest = bool (*)(Object*);

template <class T>
bool IsA(Object* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

[[noreturn]] void ThrowStaleRef(bool wasSet);

// Makes every Ref to the object false now. Its memory goes at the end of a frame in which nothing pins it.
void Bury(std::unique_ptr<Object> object);
void FreeBuriedObjects();

template <class T>
ObjectId IdentityOf(T* pointer) {
    const Object* object = nullptr;
    if constexpr (std::is_convertible_v<T*, const Object*>) {
        object = pointer;
    } else {
        object = dynamic_cast<const Object*>(pointer);
        if (pointer && !object) throw std::logic_error("A Ref can only point into an engine Object");
    }
    return object ? object->Identity() : ObjectId{};
}

}  // namespace detail

inline Object* ObjectId::Resolve() const {
    const detail::ObjectSlot& entry = detail::objectSlots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

// What following a null or stale Ref throws.
class StaleRefError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The one way to hold on to an object, a component, a template or an asset. It does not own its target: it turns
// false when the target is destroyed or unloaded, and throws if it is followed then. T may be an interface that
// the target implements, and need only be declared where a Ref<T> is stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : m_target(target), m_id(detail::IdentityOf(target)) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : m_target(other.Get()), m_id(other.Identity()) {}

    explicit operator bool() const { return m_id.Resolve() != nullptr; }
    // Null when the target is gone. Good until the end of the frame: never keep it across a yield.
    T* Get() const { return m_id.Resolve() ? m_target : nullptr; }
    T* operator->() const {
        if (!m_id.Resolve()) detail::ThrowStaleRef(m_id.slot != 0);
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    // The same target as another class or interface; null if it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(m_id.Resolve());
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(m_id.Resolve()) != nullptr;
    }

    ObjectId Identity() const { return m_id; }

    // Refs compare by the object they were made from, gone or not, so they stay sound as keys.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_id == other.Identity();
    }
    template <class U>
    bool operator==(U* other) const {
        return other ? m_id == detail::IdentityOf(other) : !*this;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* m_target = nullptr;
    ObjectId m_id;
};

template <class T>
Ref(T*) -> Ref<T>;

// Keeps the memory of an engine-owned object, destroyed or not, so that a routine can go on using `this`.
class Pin {
public:
    Pin() = default;
    explicit Pin(const Object* object);
    Pin(const Pin& other);
    Pin& operator=(Pin other) noexcept;
    ~Pin();

private:
    uint32_t m_slot = 0;
};

}  // namespace quillby::engine

template <class T>
struct std::hash<quillby::engine::Ref<T>> {
    size_t operator()(const quillby::engine::Ref<T>& ref) const noexcept {
        return size_t{ref.Identity().generation} << 32 | ref.Identity().slot;
    }
};
