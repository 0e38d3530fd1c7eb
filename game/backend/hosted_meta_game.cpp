/*
 * Answers the meta-game's requests for the time offset, random numbers, levels and the client
 * version from the game's own services.
 */
#include "game/backend/hosted_meta_game.h"

#include <limits>

#include "game/backend/server/game_server.h"
#include "game/content/file_cache.h"

namespace quillby::game {

TimeSpan MetaGameHost::ServerTimeOffset() const {
    return GameServer::ServerTimeOffset();
}

int MetaGameHost::RandomInt() {
    // The upper bound is exclusive, so the largest int itself is not drawn.
    return Random(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int MetaGameHost::Random(int min, int maxExclusive) {
    return engine::Random::Range(min, maxExclusive);
}

std::shared_ptr<const LevelConfiguration> MetaGameHost::LoadLevel(int levelId) {
    return FileCache::Instance()->GetLevel(levelId);
}

std::string MetaGameHost::CurrentClientVersion() const {
    return BuildInfo::Get()->VersionWithoutEnv();
}

}  // namespace quillby::game
