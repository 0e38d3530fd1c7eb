#pragma once

#include "game/prelude.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class CollectionItemData;

// A bubble that shows the evidence a quest asks about, as the level start popup holds one. The story's
// `SpeechBubbleIconView` fills it.
class IQuestSpeechBubble {
public:
    virtual ~IQuestSpeechBubble() = default;

    virtual void SetQuest(const Quest* quest) = 0;
};

// What the level start popup makes of the story's pictures, which the content's records name. Defined beside the
// pictures, in `story/story_visuals.cpp`.
namespace StoryViews {

// The item's close-up, made under `parent`; null when the item has none.
Ref<Behaviour> InstantiateEvidence(const CollectionItemData& item, Ref<RectTransform> parent);

}  // namespace StoryViews

}  // namespace quillby::game
