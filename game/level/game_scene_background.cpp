// The level's background: the location's picture as the story has it, blurred once, and the fade over a sliding board.

#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "framework/util/texture_extensions.h"
#include "game/content/content_database.h"
#include "game/content/story/location_data.h"
#include "game/level/game_scene.h"

namespace quillby::game {
namespace {

constexpr int BLURRED_BACKGROUND_SIZE = 128;
constexpr int BACKGROUND_BLUR_RADIUS = 4;

// How much of each side of the screen the fade over a sliding board leaves alone.
constexpr float SIDE_CROP = 0.1f;
constexpr float WIDE_SIDE_CROP = 0.14f;
constexpr float WIDE_SCREEN_MARGIN = 0.05f;

}  // namespace

void GameScene::CreateBackground() {
    const Ref<LocationData> location = m_data.location ? ContentDatabase::FindLocation(m_data.location->id) : nullptr;
    Ref<Sprite> picture = location && location->Picture() ? location->Picture() : m_defaultBackground;
    // A location whose bundle has since been let go keeps its sprite but not the picture under it.
    if (picture && !picture->GetTexture()) {
        Log::Warning("The picture of {} is no longer loaded; the level shows the default background",
                     m_data.location ? m_data.location->id : std::string("the level"));
        picture = m_defaultBackground;
    }
    m_generatedBackgroundTexture = m_data.cachedBackgroundTexture;
    if (m_generatedBackgroundTexture) {
        Log::Info("Reusing generated background, id: {}", m_generatedBackgroundTexture->InstanceId());
    } else {
        m_generatedBackgroundTexture = BlurredBackground(picture);
    }

    m_levelBackgroundView = Instantiate(m_levelBackgroundTemplate, m_levelBackgroundRoot);
    UIView& view = *m_levelBackgroundView;
    view.SetTagContent("texture", m_generatedBackgroundTexture);
    if (location) {
        const Ref<Material> material = location->LevelBackgroundMaterial();
        view.SetTagContent("material", material ? material : location->LocationMaterial());
        if (const Ref<Material> fade = location->LevelBackgroundFadeMaterial())
            view.SetTagContent("fadeMaterial", fade);
    }

    const auto& level = m_data.levelData.entryResponse.levelConfig;
    view.SetTagContent("isSliding", level && level->visibleHeight > 0);
    view.SetTagContent("fadeAlpha", 1.0f);
    view.SetTagContent("fadeTop", 1.0f);
    view.SetTagContent("fadeBottom", 0.0f);
    RegisterLateUpdate();
}

// Each picture is blurred once, and kept for the levels to come.
Ref<Texture> GameScene::BlurredBackground(Ref<Sprite> picture) {
    Ref<Texture>& blurred = Service<std::unordered_map<Ref<Sprite>, Ref<Texture>>>()[picture];
    if (blurred) {
        Log::Info("Reusing generated background, id: {}", blurred->InstanceId());
    } else {
        blurred = TextureExtensions::ResampleAndBlur(picture->GetTexture(), BLURRED_BACKGROUND_SIZE,
                                                     BLURRED_BACKGROUND_SIZE, BACKGROUND_BLUR_RADIUS);
        Log::Info("Created blurred background, id: {}", blurred->InstanceId());
    }
    return blurred;
}

void GameScene::FitBackground() {
    if (std::exchange(m_fittedAspect, Screen::Aspect()) == Screen::Aspect()) return;
    const float referenceAspect = Screen::REFERENCE_SIZE.x / Screen::REFERENCE_SIZE.y;
    const bool isWide = Screen::Aspect() > referenceAspect + WIDE_SCREEN_MARGIN;
    m_levelBackgroundView->SetTagContent("sideCropAmount", isWide ? WIDE_SIDE_CROP : SIDE_CROP);
    m_levelBackgroundView->SetTagContent("boardScale", std::min(Screen::Aspect() / referenceAspect, 1.0f));
}

}  // namespace quillby::game
