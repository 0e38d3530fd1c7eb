#pragma once

#include "game/common/level_end_reason.h"
#include "game/prelude.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class CharacterVisuals;
class IGameFlow;
class ILevelFlow;
class LevelStartPopup;
class LocationData;
class IQuestSpeechBubble;

// The picture of a quest in the level start popup. The popup takes the first of its templates that accepts the level
// flow, and waits for its result animation once it has appeared.
class LevelStartQuestVisuals : public UIView {
public:
    virtual bool IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const = 0;
    virtual void Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) = 0;
    // None to go on at once.
    virtual Routine AnimateLevelResults(Ref<LevelStartPopup> popup, LevelEndReason levelEndReason,
                                        std::optional<meta::EventTokenMultiplier> tokenMultiplier);

protected:
    // The quest of a story quest flow; null for any other flow.
    static const quillby::Quest* QuestOf(const std::shared_ptr<ILevelFlow>& levelFlow);
};

// The location of a story quest, zoomed onto its hotspot, with the characters involved and the evidence.
class SagaLevelStartQuestVisuals : public LevelStartQuestVisuals {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<Image> character;
        std::vector<Ref<Image>> extraCharacters;
        Ref<RectTransform> item;
        Ref<RawImage> locationImage;           // May be absent.
        Ref<IQuestSpeechBubble> speechBubble;  // May be absent.
    };

    // Where a picture, grown by `zoom` about its pivot, stands when it is centred on the hotspot at `offset` as far as
    // it can be while it still covers its frame.
    static Vec2 CoveringPosition(Rect frame, Rect picture, Vec2 offset, float zoom);

    static void Describe(Fields<SagaLevelStartQuestVisuals>& fields);

    bool IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const override;
    void Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) override;

    const std::string& CharacterId() const;
    const std::vector<std::string>* ExtraCharacterIds() const;
    int ItemId() const;

private:
    void InitLocation();
    void InitLocationImage();
    void InitCharacters();
    void InitItem();
    Ref<CharacterVisuals> CreateCharacter(const std::string& characterId, Ref<Image> target);

    ObjectLinks m_objectLinks;
    float m_locationZoom = 1.5f;
    float m_itemZoom = 2.5f;

    Ref<IGameFlow> m_gameFlow;
    std::shared_ptr<ILevelFlow> m_levelFlow;
    const quillby::Quest* m_quest = nullptr;
    Ref<LocationData> m_locationData;
    Ref<CharacterVisuals> m_characterVisuals;
    std::vector<Ref<CharacterVisuals>> m_extraCharacterVisuals;
    Ref<Behaviour> m_evidenceVisuals;
};

}  // namespace quillby::game
