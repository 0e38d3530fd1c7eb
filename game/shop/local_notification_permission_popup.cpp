/*
 * Shows the question while it is unanswered, and on yes or no records the choice in the local
 * data, passes it to the notification manager and then shows the cross promotion.
 */
#include "game/shop/local_notification_permission_popup.h"

#include "game/backend/player.h"
#include "game/services/local_notification_manager.h"
#include "game/shop/ads.h"

namespace quillby::game {

COMPONENT(LocalNotificationPermissionPopup);

Ref<LocalNotificationPermissionPopup> LocalNotificationPermissionPopup::TryShow() {
    if (Player::Instance()->Data().localData.localNotificationQuestionAnswered) return {};
    return PopupHost::Show<LocalNotificationPermissionPopup>(
        {{"OnYes", Callback<>{[] { Answer(true); }}}, {"OnNo", Callback<>{[] { Answer(false); }}}});
}

void LocalNotificationPermissionPopup::Answer(bool enabled) {
    LocalData& local = Player::Instance()->Data().localData;
    local.localNotificationQuestionAnswered = true;
    local.localNotificationsEnabled = enabled;
    // Without a running manager the answer still stands in the local data.
    if (const auto notifications = LocalNotificationManager::ExistingInstance()) {
        notifications->SetLocalNotificationsEnabled(enabled);
    }
    Ads::Instance()->ShowCrossPromo();
}

}  // namespace quillby::game
