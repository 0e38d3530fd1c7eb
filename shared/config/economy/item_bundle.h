#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/consumable.h"

namespace quillby {

// What a quest, an experience level or a reward box gives.
struct MetaGameRewards {
    ConsumableBalances consumables;
    std::vector<int> items;                    // Collection item ids.
    std::map<std::string, int> eventProgress;  // By event id.

    bool HasConsumable(std::string_view type) const;
    bool HasCollectionItem(int itemId) const;
    bool GivesCollectionItems() const { return !items.empty(); }

    static void Describe(Fields<MetaGameRewards>& fields);
};

ENUMERATION(MessageType, Welcome = 0, ServerError = 1, UpdateAvailable = 2, UpdateInstalled = 3, Generic = 4);

struct LocalizedText {
    std::string lang;
    std::string text;

    bool operator==(const LocalizedText&) const = default;

    static void Describe(Fields<LocalizedText>& fields);
};

struct Message {
    MessageType type = MessageType::Welcome;
    std::vector<LocalizedText> title;
    std::vector<LocalizedText> body;

    bool operator==(const Message&) const = default;

    static void Describe(Fields<Message>& fields);
};

// A reward that waits in the synced save until the player claims it.
struct ItemBundle {
    NESTED_ENUMERATION(SourceType, None = 0, HardIAP = 1, SoftIAP = 2, Quest = 3, MysteryBox = 4, GameEvent = 5,
                       ClientUpdate = 6, GiftBox = 7, Donation = 8, SecretsLeaderboard = 9, SecretsTokenTrack = 10,
                       SecretsLeaderboardUnlocked = 11, SecretsMysteryBox = 12, DailyLoginWeekly = 13,
                       DailyLoginLongTerm = 14, WelcomeBackGift = 15, ZudezIzadPersonalGoal = 16,
                       ZudezIzadEventReward = 17, ZudezIzadLeaderboard = 18, FacebookLike = 19, Experiment = 20);
    // Bundles of these sources are claimed unasked when a session starts.
    static constexpr std::array AUTO_CLAIM_SOURCES = {SourceType::None};

    std::string id;
    SourceType source = SourceType::None;
    std::string sourceId;  // The event, quest or product that it came from.
    std::optional<Message> message;
    std::vector<int> items;  // Collection item ids.
    ConsumableBalances consumables;

    bool operator==(const ItemBundle&) const = default;

    static void Describe(Fields<ItemBundle>& fields);
};

}  // namespace quillby
