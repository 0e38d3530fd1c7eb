#pragma once

#include <memory>
#include <string>

#include "base/time.h"

namespace quillby {
class IHardIAPFinder;
struct LevelConfiguration;
}  // namespace quillby

namespace quillby::meta {

// What the model needs of whoever runs it, and what it tells them. Notifications are made from inside the model's
// calls, after the change that they report.
class IMetaGameHost {
public:
    virtual ~IMetaGameHost() = default;

    // The device's clock. Every time rule reads it, and operations are stamped with it.
    virtual const IClock& Clock() const = 0;
    // Server time minus device time, as measured at the last login.
    virtual TimeSpan ServerTimeOffset() const = 0;
    virtual int RandomInt() = 0;
    virtual int Random(int min, int maxExclusive) = 0;
    // Null when the level cannot be loaded.
    virtual std::shared_ptr<const LevelConfiguration> LoadLevel(int levelId) = 0;
    virtual const IHardIAPFinder* HardIAPFinder() const = 0;
    virtual std::string CurrentClientVersion() const = 0;

    virtual void LocationsUpdated() {}
    virtual void QuestsUpdated() {}
    virtual void QuestCompleted(int /*questId*/) {}
    virtual void TemporaryEffectsUpdated() {}
    virtual void EventsUpdated() {}
};

}  // namespace quillby::meta
