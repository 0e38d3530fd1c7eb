#pragma once

#include "game/widgets/reward_popup.h"

namespace quillby::game {

class LocalizedRichText;

// The results of a ranked live event: the rewards it earned as reward tiles, the player's score and rank, a message
// when there is no result, and a spinner while it is still awaited. It shows the rewards, and claims them only when
// given them as "bundle".
//
// Content: "source" (a `RewardPopup::Source`), "rewards" (an `ItemBundle`), "score" and "rank" (int64_t, -1 for no
// result), and those of `RewardPopup`.
class GameEventResultsPopup : public RewardPopup {
public:
    static constexpr char SOURCE[] = "source";
    static constexpr char REWARDS[] = "rewards";
    static constexpr char SCORE[] = "score";
    static constexpr char RANK[] = "rank";

    static void Describe(Fields<GameEventResultsPopup>& fields);

    void SetContent(ContentTable content) override;

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void HideSpinner() const;
    void HideResult() const;

private:
    void ShowResult(const ContentTable& content) const;

    Ref<SceneObject> m_spinner;
    Ref<SceneObject> m_message;
    Ref<LocalizedRichText> m_scoreText;
    Ref<LocalizedRichText> m_rankText;
};

}  // namespace quillby::game
