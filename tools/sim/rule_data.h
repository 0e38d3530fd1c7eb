#pragma once

#include <memory>

#include "base/files.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/configuration_snapshot.h"

namespace quillby::sim {

// What all levels have in common, read from the files of content/config.
class RuleData {
public:
    // The copy of those files that the build puts beside the programs.
    static Path DefaultFolder();

    explicit RuleData(const Path& folder = DefaultFolder());

    // Both throw, naming `source` or the file, for a level that cannot be played.
    std::shared_ptr<const LevelConfiguration> ParseLevel(std::string_view text, std::string_view source) const;
    std::shared_ptr<const LevelConfiguration> ReadLevel(const Path& file) const;

    rules::ConfigurationSnapshot Configure(std::shared_ptr<const LevelConfiguration> level, int seed) const;
    const rules::TobbinBehaviourConfig& Bot() const { return m_bot; }

private:
    rules::ConfigurationSnapshot m_common;
    rules::TobbinBehaviourConfig m_bot;
};

}  // namespace quillby::sim
