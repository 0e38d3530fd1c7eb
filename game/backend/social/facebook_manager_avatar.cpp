// The player's picture from the social network, kept on the device for when the network is not at hand.

#include "game/backend/social/facebook_manager.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/folders.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/util/string_utils.h"
#include "game/backend/player.h"
#include "game/backend/social/avatar_cache.h"

namespace quillby::game {
namespace {

constexpr int AVATAR_JPEG_QUALITY = 75;

}  // namespace

Path FacebookManager::CachedAvatarPath() {
    return Folders::TemporaryCache() / fmt::format("avatar_{}.jpg", StringUtils::MD5(Player::Instance()->UserId()));
}

void FacebookManager::DeleteCachedAvatar() {
    std::error_code ignored;
    std::filesystem::remove(CachedAvatarPath(), ignored);
}

void FacebookManager::RefreshAvatar() {
    AvatarCache::Instance()->GetPlayerFacebookAvatar([file = CachedAvatarPath()](Ref<Sprite> sprite, bool) {
        // The empty avatar stands for a failure, and its texture is a whole atlas.
        if (!sprite || sprite == AvatarCache::Instance()->EmptyAvatar()) return;
        try {
            WriteFileAtomically(file, sprite->GetTexture()->Pixels().EncodeJpeg(AVATAR_JPEG_QUALITY));
        } catch (const std::exception& error) {
            Log::Error("Failed to keep the avatar: {}", error.what());
        }
    });
}

Ref<Sprite> FacebookManager::GetCachedPlayerAvatar() const {
    const std::optional<std::string> file = TryReadFile(CachedAvatarPath());
    const Ref<Texture> texture = file ? Texture::Decode(*file) : nullptr;
    return texture ? Sprite::Create(texture) : nullptr;
}

}  // namespace quillby::game
