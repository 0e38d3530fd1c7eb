#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

// What a tool needs to know to show translators their texts in place.
namespace quillby::game {

class LocalizationScreenshots;

// Where one text stands.
struct LocalizedElementMarker {
    LocalizedElementMarker(std::string key, std::string uniquenessHash, float x, float y, float w, float h);

    // The same for the same text at the same place under the same key.
    static std::string BuildUniquenessHash(std::string_view key, std::string_view actualContent,
                                           const SceneElement& object);

    // From the world to whole pixels, counted from the top left.
    LocalizedElementMarker ToScreenCoordinates(const Camera& camera) const;
    // Makes the width and height positive.
    void FixValues();

    std::string key;
    std::string uniquenessHash;
    float x, y, w, h;
};

class ILocalizedElement {
public:
    virtual ~ILocalizedElement() = default;
    virtual std::string Key() const = 0;
    virtual LocalizedElementMarker Marker() const = 0;
    virtual bool IsValid() const = 0;
};

struct LocalizedScreen {
    std::string name;
    std::vector<Ref<ILocalizedElement>> elements;
};

class ILocalizationScreenshotContentProvider {
public:
    virtual ~ILocalizationScreenshotContentProvider() = default;
    virtual void SetActive(bool active) = 0;
    virtual Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) = 0;
};

// The place of that tool. The game has none, so it never runs and takes no pictures; a developer's tool that does
// derives from it.
class LocalizationScreenshots : public Behaviour {
public:
    static bool IsRunning() { return false; }

    virtual Routine TakeScreenshot(const LocalizedScreen& /*screen*/, Callback<> /*onLocaleChange*/ = {},
                                   bool /*yieldAfterLocaleChange*/ = false) {
        return {};
    }
    // Takes the developers' controls off a screen before its picture.
    virtual void DestroyCheats(Ref<SceneObject> root);
};

}  // namespace quillby::game
