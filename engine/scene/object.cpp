/*
 * Keeps the table that turns an ObjectId into a live object, and frees engine-owned objects in two
 * stages. Constructing an Object takes a slot; Bury clears the slot's pointer, so Refs turn false,
 * and FreeBuriedObjects later deletes what is unpinned. A slot returns to the free list once its
 * object is destructed and its last Pin is gone.
 */
#include "engine/scene/object.h"

#include <atomic>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/log_messages.h"
#include "engine/scene/callback.h"

namespace quillby::engine {
namespace {

detail::ObjectSlot nullSlot;

// Every object of the process. It is never destroyed, so static Refs and Objects may outlive anything.
struct ObjectTable {
    static ObjectTable& Instance() {
        static auto* table = new ObjectTable();
        return *table;
    }

    ObjectId Add(Object* object) {
        if (freeSlots.empty()) {
            freeSlots.push_back(static_cast<uint32_t>(slots.size()));
            slots.emplace_back();
            // Growing may move the array, so the pointer that Resolve reads is set again here,
            // before a reference to the slot is taken.
            detail::objectSlots = slots.data();
        }
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        detail::ObjectSlot& slot = slots[index];
        slot.object = object;
        slot.isOccupied = true;
        // The generation rises with each occupant, so an id held for the previous one no longer
        // matches. A slot's first occupant gets 1; slot 0 keeps 0 and a null object, which is what
        // a default id finds.
        return {index, ++slot.generation};
    }

    void RecycleIfUnused(uint32_t index) {
        if (!slots[index].isOccupied && slots[index].pins == 0) freeSlots.push_back(index);
    }

    std::vector<detail::ObjectSlot> slots = std::vector<detail::ObjectSlot>(1);
    std::vector<uint32_t> freeSlots;
    std::vector<std::unique_ptr<Object>> buried;
    int lastInstanceId = 0;
};

}  // namespace

detail::ObjectSlot* detail::objectSlots = &nullSlot;

Object::Object()
    : m_identity(ObjectTable::Instance().Add(this)), m_instanceId(++ObjectTable::Instance().lastInstanceId) {}

Object::~Object() {
    detail::ObjectSlot& slot = detail::objectSlots[m_identity.slot];
    slot.object = nullptr;
    slot.isOccupied = false;
    ObjectTable::Instance().RecycleIfUnused(m_identity.slot);
}

void detail::ThrowStaleRef(bool wasSet) {
    throw StaleRefError(wasSet ? "An object was used after it was destroyed" : "A reference was used but never set");
}

void detail::Bury(std::unique_ptr<Object> object) {
    // isOccupied stays true until the destructor runs, so the slot is not reused while the memory
    // remains.
    objectSlots[object->Identity().slot].object = nullptr;
    ObjectTable::Instance().buried.push_back(std::move(object));
}

// A destructor may release pins and bury more, so this goes round until nothing changes.
void detail::FreeBuriedObjects() {
    auto& buried = ObjectTable::Instance().buried;
    size_t freed = 0;
    do {
        for (size_t i = 0; i < buried.size(); ++i) {
            // The entry is emptied before the destructor runs, since that may bury more and make
            // the vector reallocate.
            if (objectSlots[buried[i]->Identity().slot].pins == 0) std::exchange(buried[i], nullptr).reset();
        }
        freed = std::erase(buried, nullptr);
    } while (freed > 0);
}

Pin::Pin(const Object* object) : m_slot(object ? object->Identity().slot : 0) {
    if (m_slot) ++detail::objectSlots[m_slot].pins;
}

Pin::Pin(const Pin& other) : m_slot(other.m_slot) {
    if (m_slot) ++detail::objectSlots[m_slot].pins;
}

Pin& Pin::operator=(Pin other) noexcept {
    // The by-value parameter has already pinned the new slot, and its destructor releases the old
    // one.
    std::swap(m_slot, other.m_slot);
    return *this;
}

Pin::~Pin() {
    if (!m_slot) return;
    --detail::objectSlots[m_slot].pins;
    ObjectTable::Instance().RecycleIfUnused(m_slot);
}

uintptr_t CallbackBinding::NextClosureNumber() {
    static std::atomic<uintptr_t> last = 0;
    return ++last;
}

void LogException(const std::exception& exception) {
    const LogMessages::ExceptionReport report;
    Log::Error("Unhandled exception: {}", exception.what());
}

}  // namespace quillby::engine
