// What the Secrets mode asks of the game server: the operations sent, with the status that comes back, and a week to
// play when the meta-game has none.

#include "game/flow/secrets/secrets_game_flow.h"

#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

Routine SecretsGameFlow::RefreshServerStatus(Callback<ServerRequestStatus> onComplete, bool mandatory) {
    using RequestType = ClientOperationManager::RequestType;
    return ClientOperationManager::Instance()->Flush(
        onComplete ? onComplete : Callback<ServerRequestStatus>([](auto) {}),
        mandatory ? RequestType::Mandatory : RequestType::Optional);
}

Steps SecretsGameFlow::CoEnsureSecretsEvent() {
    while (!Player::Instance()->MetaGame()->GetSecretsEvent()) {
        co_yield Co::Wait(MessagePopup::Show(MessagePopup::Message::NoSecretsEventError));
        const Ref<SpinnerPopup> spinner = PopupHost::Show<SpinnerPopup>("Syncing with server...");
        co_yield Co::WaitOrContinue(ClientOperationManager::Instance()->Flush());
        if (spinner) spinner->Close();
        // A popup that could not be shown and a send that ends at once cost no frame; a try costs at least one.
        co_yield {};
    }
}

}  // namespace quillby::game
