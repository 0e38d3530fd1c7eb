// The downloads of the level packs around the player: the saga's next ones and those of the coming secrets levels.

#include <algorithm>
#include <iterator>

#include "base/log.h"
#include "game/backend/player.h"
#include "game/content/asset_update_system.h"
#include "game/content/downloads/asset_requests.h"
#include "game/content/downloads/download_switches.h"
#include "game/content/file_cache.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int SECRETS_LEVELS_AHEAD = 5;

// Gives an empty list if there is no meta game, no secrets event or no level pool yet, so the
// caller needs no checks of its own.
std::vector<int> ComingSecretsLevels() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto event = metaGame ? metaGame->GetSecretsEvent() : nullptr;
    const auto pool = event ? FileCache::Instance()->GetSecretsLevelPool() : nullptr;
    return pool ? event->GetNextLevelIds(*pool, SECRETS_LEVELS_AHEAD) : std::vector<int>();
}

// Drops the extension, so "abc.zip" becomes "abc". The file cache knows packs by this short name,
// while requests to the server use the full asset name.
std::string PackNameOf(const std::string& assetName) {
    return Path(assetName).stem().string();
}

// Returns full asset names, ready for CoDownload, and not the short pack names that it compares
// hashes under.
AssetNames ChangedPacks(const Vantor::Assets::Metadata& onServer) {
    AssetNames changed;
    for (const auto& [name, info] : onServer) {
        const std::string pack = PackNameOf(name);
        const std::optional<std::string> localHash = FileCache::Instance()->GetLevelPackHash(pack);
        Log::Info("Server side {} hash: {}, local: {}", pack, info.Hash, localHash.value_or(""));
        // A pack that was never cached has no local hash, and an empty optional equals no string,
        // so such a pack is always downloaded.
        if (localHash == info.Hash) continue;
        Log::Info("Downloading new {} asset", pack);
        changed.push_back(name);
    }
    return changed;
}

}  // namespace

AssetNames AssetUpdateSystem::GetLevelPackAssetsToDownload() {
    const int afterNext =
        LevelId::Make(LevelPackOrderId::Saga, Player::Instance()->Data().metaGameState.sagaProgress + 1);
    // Two levels exactly one pack length apart lie in neighbouring packs, so this covers the pack
    // of the level ahead and the one after it.
    std::vector<int> levels = {afterNext, afterNext + LevelId::LEVELS_PER_PACK};
    std::ranges::copy(ComingSecretsLevels(), std::back_inserter(levels));

    AssetNames names;
    for (const int level : levels) {
        const std::string name = LevelId::GetLevelPackAssetName(LevelId::GetLevelPackName(level));
        // Several levels often share a pack: five secrets levels from one pack add a single name.
        // Without this check the same pack would be requested repeatedly.
        if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
    return names;
}

Steps AssetUpdateSystem::CoDownloadLevelAssets(bool waitForIdle) {
    if (waitForIdle) co_yield WaitForIdle();
    if (DownloadSwitches::AreLevelDownloadsDisabled()) co_return;
    OnLoginProgress("Fetching level zip hash...", 0.6f);
    AssetNames packs = GetLevelPackAssetsToDownload();
    auto request = RequestAssetsMetadata(packs);
    co_yield Co::Wait(request);
    if (request->errorCode == Vantor::Assets::ErrorCode::ErrorAssetNotFound) {
        // Near the end of the levels there is no next pack, which must not keep the last one from being updated.
        for (const std::string& name : request->missing) std::erase(packs, name);
        // If none of the packs exists on the server, there is nothing left to ask for. Otherwise
        // the second request covers the remaining ones, and if it fails too, the branch at the end
        // handles it.
        if (packs.empty()) co_return;
        request = RequestAssetsMetadata(packs);
        co_yield Co::Wait(request);
    }
    if (request->result) {
        // Only packs whose hash differs are loaded. If none does, CoDownload gets an empty list
        // and returns at once.
        co_yield CoDownload(ChangedPacks(*request->result), &AssetUpdateSystem::CoCacheLevelPacks);
    } else {
        Log::Warning("Error loading asset metadata: {}", request->message);
        // Unlike CoDownload, this does not try again by itself. The packs are asked for anew at
        // the next refresh.
        ReleaseBlocking();
    }
}

Steps AssetUpdateSystem::CoCacheLevelPacks(AssetPaths assets) {
    for (const auto& [name, path] : assets) {
        // The checksum stored here is the one that ChangedPacks compares with the server's next
        // time. Each pack is guarded by itself, so that a failure leaves the others to be cached.
        Guarded([&] { FileCache::Instance()->CacheLevelPack(PackNameOf(name), path, DownloadedChecksum(name)); });
    }
    // Makes this function a coroutine. Nothing else in it does, and CoDownload expects handlers
    // that return Steps.
    co_return;
}

}  // namespace quillby::game
