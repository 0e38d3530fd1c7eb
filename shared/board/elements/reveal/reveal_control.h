#pragma once

#include "shared/config/board/slot_map.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Gamelogic;
class LayerInstance;
class RevealComponent;

// Watches every collected layer for the one that uncovers a picture.
class RevealControl final : public IEventListener {
public:
    explicit RevealControl(Gamelogic& gamelogic);
    void Dispose();

    void RevealCreated(RevealComponent* picture);
    void RevealDisposed(RevealComponent* picture);
    void OnEvent(const Event& event) override;

private:
    void CheckRevealed(const LayerInstance* collectedLayer);
    bool IsRevealed(const RevealComponent* picture, const LayerInstance* collectedLayer) const;

    Gamelogic& m_gamelogic;
    SlotSet<RevealComponent*> m_revealComponents;  // Not revealed yet.
};

}  // namespace quillby::rules
