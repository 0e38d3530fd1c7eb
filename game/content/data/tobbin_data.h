#pragma once

#include "framework/data/inheritable_data.h"
#include "game/prelude.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/bot/tobbin_session.h"

namespace quillby::game {

// One way for the bot to play. The builder makes them from config/bots.json.
class TobbinData : public InheritableData<rules::TobbinBehaviourConfig> {};

// A simulated player: how it plays, and how often.
class TobbinSessionSimulatorData : public Asset {
public:
    static void Describe(Fields<TobbinSessionSimulatorData>& fields);

    rules::TobbinSessionSimulator::Config config;
    Ref<TobbinData> tobbin;
};

}  // namespace quillby::game
