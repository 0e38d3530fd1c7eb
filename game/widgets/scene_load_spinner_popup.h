#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/widgets/spinner_popup.h"

namespace quillby::game {

class AssetDownloadPopup;

// The loading screen. It covers a scene change, and the pointer reaches only the critical popups above it. Before it
// counts as having appeared it sees to it that the bundles of the current chapter are on the device, with the player's
// leave if it has to download them.
class SceneLoadSpinnerPopup : public SpinnerPopup {
public:
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    struct Hint {
        static void Describe(Fields<Hint>& fields);

        Ref<Sprite> sprite;
        std::string text;  // Below "LOADING_HINTS/".
    };

    static void Describe(Fields<SceneLoadSpinnerPopup>& fields);

    bool WaitingForAssets() const { return m_waitingForAssets || m_assetDownloadPopup; }
    // Whether the scene change may go on.
    bool WasAssetsDownloaded() const { return m_wasDownloaded; }

    void SetBackgroundVisible(bool isVisible);
    void SetBackground(Ref<Texture> texture, Ref<Material> material);
    void SetBackground(Ref<SceneObject> backgroundTemplate);
    // Whether a change between these scenes shows a hint in place of the logo: none does yet.
    bool ShowHint(std::optional<std::type_index> from, std::type_index to);
    void ShowNextHint();
    void IntroAudioClose();
    // Comes in, and goes again after three seconds.
    void RunDebug();

    void CheckContent(ContentCheck& check) override;

protected:
    void OnAwake() override;
    Steps CoAppear() override;
    Steps CoDisappear() override;

private:
    struct Download;

    Steps CoSlideIn();
    Steps CoSlideOut();
    Steps CoFade(float from, float to);
    Steps CoCheckMissingAssets();
    Steps CoOfferDownload(Download download);
    void FinishAssetCheck(bool mayContinue);

    Ref<CanvasGroup> m_canvasGroup;
    Ref<Animation> m_animator;  // Without one it fades.
    Animations m_animations;
    std::vector<Hint> m_hints;
    Ref<SceneObject> m_backgroundContainer;
    std::vector<Ref<Transform>> m_slidingElements;
    float m_slideSpeed = 1;
    bool m_isBackgroundVisible = true;

    Ref<AssetDownloadPopup> m_assetDownloadPopup;
    bool m_waitingForAssets = true;
    bool m_wasDownloaded = false;
};

}  // namespace quillby::game
