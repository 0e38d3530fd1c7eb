/*
 * Measures where localised texts stand on the screen, gives each a hash to tell it apart, and
 * clears cheat controls away before a picture. A marker starts out as a world rectangle and is
 * turned into pixels through the camera; its constructor puts each rectangle into positive form.
 */
#include "game/content/localization/localization_screenshots.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/util/string_utils.h"
#include "game/backend/cheat.h"

namespace quillby::game {

COMPONENT(LocalizationScreenshots);

LocalizedElementMarker::LocalizedElementMarker(std::string key, std::string uniquenessHash, float x, float y, float w,
                                               float h)
    : key(std::move(key)), uniquenessHash(std::move(uniquenessHash)), x(x), y(y), w(w), h(h) {
    FixValues();
}

std::string LocalizedElementMarker::BuildUniquenessHash(std::string_view key, std::string_view actualContent,
                                                        const SceneElement& object) {
    // The shown content is part of the input, so the same label gets another hash in another
    // language.
    return StringUtils::MD5(fmt::format("{}:{}:{}", key, object.HierarchyPath(), actualContent));
}

LocalizedElementMarker LocalizedElementMarker::ToScreenCoordinates(const Camera& camera) const {
    const Vec2 first = camera.WorldToScreenPoint(Vec3(x, y, 0));
    const Vec2 second = camera.WorldToScreenPoint(Vec3(x + w, y + h, 0));
    const float width = std::trunc(second.x - first.x);
    const float height = std::trunc(second.y - first.y);
    // Screen points count up from the bottom, the result counts down from the top. On a screen
    // 1080 high, a box from y 100.7 to 150.2 has height 49 and top 1080 - 100 - 49 = 931.
    const float top = static_cast<float>(Screen::Height()) - std::trunc(first.y) - height;
    return {key, uniquenessHash, std::trunc(first.x), top, width, height};
}

void LocalizedElementMarker::FixValues() {
    // The corner has to move before the sign is lost: x 10 with w -4 becomes x 6 with w 4.
    x += std::min(w, 0.0f);
    y += std::min(h, 0.0f);
    w = std::abs(w);
    h = std::abs(h);
}

void LocalizationScreenshots::DestroyCheats(Ref<SceneObject> root) {
    if (!root) return;
    for (const Ref<Cheat>& cheat : root->GetComponentsInChildren<Cheat>(Inactive::Include)) {
        if (cheat->CheatScope() == Cheat::Scope::SceneObject) {
            // With this scope the whole object goes; otherwise only the component does, and its
            // object stays in the picture.
            Destroy(cheat->GetSceneObject());
        } else {
            Destroy(cheat);
        }
    }
}

}  // namespace quillby::game
