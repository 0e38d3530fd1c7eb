/*
 * Answers a request for a picture from the nearest source: a built-in portrait, the cache, the
 * file kept for the player, and last the web. Downloads are coroutines that share one set of
 * pending keys, which limits how many run and makes a second request for a key wait for the first.
 * Finished squares join the cache, whose running total of bytes may pass the limit until the scene
 * changes and Clean destroys the oldest.
 */
#include "game/backend/social/avatar_cache.h"

#include "base/text.h"
#include "engine/platform/web_request.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/util/texture_extensions.h"
#include "game/backend/player.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/social/facebook_manager.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

constexpr int TOO_MANY_REQUESTS = 429;
constexpr size_t LOGGED_BYTES = 200;

// Four bytes a pixel: a 128 by 128 square counts 65,536, and 256 of them fill the 16 MiB limit
// exactly. The 64-bit first factor widens the whole product.
int64_t PixelBytes(const Sprite& sprite) {
    return int64_t{4} * sprite.GetTexture()->Width() * sprite.GetTexture()->Height();
}

double MinutesSince(DateTime time) {
    return (FrameTime::UtcNow() - time).TotalMinutes();
}

Routine AnswerNow(const AvatarCache::AvatarCallback& callback, Ref<Sprite> sprite, bool isElite = false) {
    callback(sprite, isElite);
    return {};
}

}  // namespace

void AvatarCache::Describe(Fields<AvatarCache>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_placeholderAvatars);
}
COMPONENT(AvatarCache);

Ref<AvatarCache> AvatarCache::Instance() {
    return SingletonBehaviour::Instance();
}

AvatarCache::AvatarCache() = default;
AvatarCache::~AvatarCache() = default;

void AvatarCache::OnAwake() {
    // By then no view of the old scene shows a picture any more.
    EventManager::Register<GameEvents::SceneChanged>(this, &AvatarCache::Clean);
}

Ref<Sprite> AvatarCache::EmptyAvatar() const {
    return m_placeholderAvatars->EmptyAvatar();
}

// The order of the checks matters: a number must be tried before the https test, which would
// answer it with the empty avatar. The random portrait stands in only for a missing avatar, not
// for one that fails to load.
Routine AvatarCache::GetAvatar(const std::string& key, const std::string& avatar, bool fallBackToRandom,
                               AvatarCallback callback) {
    const PlaceholderFBPlayers& placeholders = *m_placeholderAvatars;
    if (avatar.empty() || avatar == "none") {
        return AnswerNow(callback, fallBackToRandom ? placeholders.GetAvatar(Random::Range(0, placeholders.Count()))
                                                    : EmptyAvatar());
    }
    if (IsRateLimited()) return AnswerNow(callback, EmptyAvatar());
    if (const std::optional<int> number = ParseNumber<int>(avatar)) {
        return AnswerNow(callback, placeholders.GetAvatar(*number),
                         *number >= PlaceholderFBPlayers::ELITE_AVATAR_OFFSET);
    }
    if (!avatar.starts_with("https")) return AnswerNow(callback, EmptyAvatar());
    if (const Ref<Sprite> cached = FindCached(key, avatar)) return AnswerNow(callback, cached);

    // Each read of the player's kept picture makes a new sprite, so it is cached at once and later
    // calls stop at FindCached.
    if (key == Player::Instance()->UserId()) {
        if (const Ref<Sprite> kept = FacebookManager::Instance()->GetCachedPlayerAvatar()) {
            return AnswerNow(callback, AddToCache(key, avatar, kept));
        }
    }
    return RunRoutine(this, CoDownloadAvatar(key, avatar, callback, [=, this] { GetAvatar(key, avatar, callback); }));
}

Routine AvatarCache::GetFacebookAvatar(const std::string& key, const std::string& facebookUserId,
                                       AvatarCallback callback) {
    if (facebookUserId.empty()) return AnswerNow(callback, EmptyAvatar());
    const std::string url = GetFacebookAvatarURL(facebookUserId);
    if (const Ref<Sprite> cached = FindCached(key, url)) return AnswerNow(callback, cached);
    return RunRoutine(
        this, CoDownloadAvatar(key, url, callback, [=, this] { GetFacebookAvatar(key, facebookUserId, callback); }));
}

Routine AvatarCache::GetPlayerFacebookAvatar(AvatarCallback callback) {
    const Ref<Player> player = Player::Instance();
    return GetFacebookAvatar(player->UserId(), player->Data().facebookUserId, std::move(callback));
}

std::string AvatarCache::GetFacebookAvatarURL(const std::string& facebookUserId) {
    const ISocialNetwork* network = DeviceServices::Get().socialNetwork;
    return fmt::format("https://{}/{}/{}/picture?type=large", ServiceSettings::Get().socialGraphHost,
                       network ? network->GraphApiVersion() : "", EscapeUrl(facebookUserId));
}

// A match by key wins without comparing addresses; the search by address lets several keys share
// one sprite. A hit renews lastAccessed, which decides what Clean removes first.
Ref<Sprite> AvatarCache::FindCached(const std::string& key, const std::string& url) {
    auto found = std::ranges::find(m_cache, key, &CachedAvatar::key);
    if (found == m_cache.end()) found = std::ranges::find(m_cache, url, &CachedAvatar::url);
    if (found == m_cache.end()) return nullptr;
    found->lastAccessed = FrameTime::UtcNow();
    return found->sprite;
}

// The pause runs out by itself: a 429 at 12:00 holds until 12:30, and the old time can stay set.
bool AvatarCache::IsRateLimited() const {
    return m_rateLimitingActiveTime && MinutesSince(*m_rateLimitingActiveTime) < RATE_LIMITING_COOLDOWN_MINUTES;
}

// Key and address are taken by value because the coroutine outlives the call that started it.
Steps AvatarCache::CoDownloadAvatar(std::string key, std::string url, AvatarCallback callback,
                                    Callback<> resolveAgain) {
    co_yield Co::WaitUntil([this] { return m_pendingDownloads.size() < MAX_CONCURRENT_DOWNLOADS; });
    // The wait for a slot may have given another request time to fetch this picture. Resolving
    // again then finds it in the cache, or starts a new attempt if that download failed.
    if (m_pendingDownloads.contains(key) || FindCached(key, url)) {
        Log::Info("Waiting for pending avatar download: {}", key);
        co_yield Co::WaitUntil([&] { return !m_pendingDownloads.contains(key); });
        resolveAgain();
        co_return;
    }

    m_pendingDownloads.insert(key);
    Log::Info("Downloading avatar for {}: {}", key, url);
    std::shared_ptr<WebRequest> request;
    // Only a network error is tried again; an HTTP answer of any status ends the loop. Five
    // attempts of up to 30 seconds can hold the slot for about 150 seconds.
    for (int attempt = 0; attempt < MAX_RETRIES; ++attempt) {
        request = WebRequest::Send({.url = m_rewriteUrl(url),
                                    .headers = {{"User-Agent", ServiceSettings::Get().avatarUserAgent}},
                                    .timeoutSeconds = TIMEOUT_SECONDS});
        co_yield Co::Wait(request);
        if (!request->IsNetworkError()) break;
        Log::Info("Retrying avatar download: {}", url);
    }
    // Freed before the callback, so that one that throws cannot leave the key pending and block
    // later requests for it.
    m_pendingDownloads.erase(key);
    const Ref<Sprite> sprite = ReadDownload(key, url, *request);
    callback(sprite ? sprite : EmptyAvatar(), false);
}

Ref<Sprite> AvatarCache::ReadDownload(const std::string& key, const std::string& url, const WebRequest& request) {
    if (request.IsNetworkError()) return nullptr;
    if (request.ResponseCode() == TOO_MANY_REQUESTS) {
        m_rateLimitingActiveTime = FrameTime::UtcNow();
        return nullptr;
    }
    if (request.ResponseCode() != 200) {
        Log::Error("Facebook avatar fetch failed {}: {} - url: {}", request.ResponseCode(), request.Error(), url);
        return nullptr;
    }
    const Ref<Texture> picture = Texture::Decode(request.Body());
    if (!picture) {
        Log::Error("Failed to load image: {}", request.Body().substr(0, LOGGED_BYTES));
        return nullptr;
    }
    const Ref<Texture> square = TextureExtensions::CropToSquareAndResample(picture, AVATAR_SIZE);
    Destroy(picture);
    return AddToCache(key, url, Sprite::Create(square));
}

// The cache owns what it is given, since Clean destroys both sprite and texture: a shared
// placeholder must not be added. Duplicates are not checked here, so callers look in the cache
// first.
Ref<Sprite> AvatarCache::AddToCache(const std::string& key, const std::string& url, Ref<Sprite> sprite) {
    m_cacheSize += PixelBytes(*sprite);
    if (m_cacheSize > MAX_CACHE_SIZE) Log::Info("AvatarCache max size reached");
    m_cache.push_back({key, url, sprite, FrameTime::UtcNow()});
    return sprite;
}

// Up to the limit nothing goes, however old. Above it, 300 squares of 65,536 bytes lose the 44
// least recently used to get down to 256, and then those unused for over 30 minutes go too.
void AvatarCache::Clean() {
    if (m_cacheSize <= MAX_CACHE_SIZE) return;

    // Newest first, which puts the oldest at the back, where the loop can stop at the first entry
    // to keep.
    std::ranges::sort(m_cache, std::greater(), &CachedAvatar::lastAccessed);
    while (!m_cache.empty() && (m_cacheSize > MAX_CACHE_SIZE ||
                                MinutesSince(m_cache.back().lastAccessed) > RATE_LIMITING_COOLDOWN_MINUTES)) {
        const Ref<Sprite> sprite = m_cache.back().sprite;
        m_cacheSize -= PixelBytes(*sprite);
        Destroy(sprite->GetTexture());
        Destroy(sprite);
        m_cache.pop_back();
    }
}

}  // namespace quillby::game
