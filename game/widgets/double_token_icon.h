#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::meta {
class DoubleTokenEvent;
class MetaGameEvent;
}  // namespace quillby::meta

namespace quillby::game {

// The badge that says by how much an event's tokens, or a consumable, are multiplied, with that event's own token.
// The icon entries say which token each event type and consumable type shows; with `m_useTaggedIcon` the token is a
// copy of the entry's own template, placed in the icon's container.
//
// Tags: "useTaggedIcon" (bool) on the icon; "tokenIcon" (Sprite) and "tokenMultiplier" (int64_t) on the icon or on
// its tagged copy.
class DoubleTokenIcon : public UIView {
public:
    struct IconConfig {
        static void Describe(Fields<IconConfig>& fields);

        std::string eventType;       // Such as "COLLECTION" or "SECRETS".
        std::string consumableType;  // Such as "SecretToken".
        Ref<UIView> taggedIconTemplate;
        Ref<Sprite> icon;
    };

    static void Describe(Fields<DoubleTokenIcon>& fields);

    void SetEvent(std::string_view eventType, int multiplier);
    void SetConsumable(std::string_view consumableType, int multiplier);

    // The player's double tokens, running or not; none before the meta-game is there or when it has none.
    static std::shared_ptr<meta::DoubleTokenEvent> PlayersEvent();
    // The events whose tokens double tokens multiply now: the running league, and, in the Secrets mode, the running
    // Secrets week; the league first.
    static std::vector<std::shared_ptr<meta::MetaGameEvent>> AffectedEvents();
    // The mode of the map's game flow when there is one, else the meta-game's.
    static bool IsSecretsMode();

private:
    // Shows the icon of `config`; without one, logs the `missing` words and the type asked for.
    void Apply(const IconConfig* config, std::string_view missing, std::string_view type, int multiplier);

    std::vector<IconConfig> m_iconConfigs;
    Ref<RectTransform> m_taggedIconContainer;
    bool m_useTaggedIcon = false;
};

}  // namespace quillby::game
