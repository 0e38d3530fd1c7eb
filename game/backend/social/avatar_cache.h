#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class PlaceholderFBPlayers;

// Turns an avatar's text (the number of a built-in portrait, "empty", or an https address) into a sprite. Downloads are
// kept as small squares, under their address and under the caller's key, which names the person. Every failure answers
// the empty avatar. An answer that is at hand comes before the call returns, and the routine is then empty.
class AvatarCache : public SingletonBehaviour<AvatarCache> {
public:
    AvatarCache();
    ~AvatarCache() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<AvatarCache> Instance();

    using AvatarCallback = Callback<Ref<Sprite>, bool /*isElite*/>;

    static constexpr double TIMEOUT_SECONDS = 30;
    static constexpr int RATE_LIMITING_COOLDOWN_MINUTES = 30;
    static constexpr size_t MAX_CONCURRENT_DOWNLOADS = 2;
    static constexpr int MAX_RETRIES = 5;
    static constexpr int64_t MAX_CACHE_SIZE = 16 << 20;
    static constexpr int AVATAR_SIZE = 128;

    static void Describe(Fields<AvatarCache>& fields);

    Routine GetAvatar(const std::string& key, const std::string& avatar, AvatarCallback callback) {
        return GetAvatar(key, avatar, false, std::move(callback));
    }
    Routine GetAvatar(const std::string& key, const std::string& avatar, bool fallBackToRandom,
                      AvatarCallback callback);
    Routine GetFacebookAvatar(const std::string& key, const std::string& facebookUserId, AvatarCallback callback);
    Routine GetPlayerFacebookAvatar(AvatarCallback callback);
    static std::string GetFacebookAvatarURL(const std::string& facebookUserId);
    Ref<Sprite> EmptyAvatar() const;

    // Takes the place of the web, which a test cannot reach by https.
    void SetUrlRewriter(std::function<std::string(const std::string&)> rewrite) { m_rewriteUrl = std::move(rewrite); }

protected:
    void OnAwake() override;

private:
    struct CachedAvatar {
        std::string key;
        std::string url;
        Ref<Sprite> sprite;
        DateTime lastAccessed;
    };

    Ref<Sprite> FindCached(const std::string& key, const std::string& url);
    bool IsRateLimited() const;
    Steps CoDownloadAvatar(std::string key, std::string url, AvatarCallback callback, Callback<> resolveAgain);
    Ref<Sprite> ReadDownload(const std::string& key, const std::string& url, const WebRequest& request);
    Ref<Sprite> AddToCache(const std::string& key, const std::string& url, Ref<Sprite> sprite);
    void Clean();

    Ref<PlaceholderFBPlayers> m_placeholderAvatars;
    std::vector<CachedAvatar> m_cache;
    std::set<std::string> m_pendingDownloads;
    int64_t m_cacheSize = 0;
    std::optional<DateTime> m_rateLimitingActiveTime;
    std::function<std::string(const std::string&)> m_rewriteUrl = std::identity();
};

}  // namespace quillby::game
