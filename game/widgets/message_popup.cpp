#include "game/widgets/message_popup.h"

#include "game/backend/account_type.h"
#include "game/widgets/popup_sorting.h"

namespace quillby::game {
namespace {

using Kind = MessagePopup::Message;

ContentTable Texts(const std::string& stem) {
    return {{"title", stem + "Title"}, {"message", stem + "Message"}};
}

ContentTable AccountTexts(const std::string& name, const std::string& extraKey, const std::string& extraText) {
    ContentTable content = Texts("ACCOUNT/" + name);
    content[extraKey] = extraText;
    content["overrideSortingLayer"] = "CriticalPopup";
    return content;
}

ContentTable NetworkTexts(const std::string& name, AccountType network) {
    return AccountTexts(name, "network", fmt::format("ACCOUNT/Networks/{}", network));
}

ContentTable ContentOf(Kind message) {
    switch (message) {
        case Kind::NetworkError: return Texts("SHOP/networkError");
        case Kind::ConnectionError: return Texts("MESSAGES/connectionError");
        case Kind::CannotEnableLocalNotification: return Texts("LOCAL NOTIFICATIONS/cannotEnable");
        case Kind::PurchaseError: return Texts("SHOP/purchaseFailed");
        case Kind::PurchaseCancel: return Texts("SHOP/purchaseCanceled");
        case Kind::PurchasePending: return Texts("SHOP/purchasePending");
        case Kind::AccountConnectionError:
            return AccountTexts("connectionError", "confirm", "ACCOUNT/connectionErrorConfirm");
        case Kind::FacebookSignInCancel: return NetworkTexts("signInCancel", AccountType::Facebook);
        case Kind::FacebookSignInError: return NetworkTexts("signInError", AccountType::Facebook);
        case Kind::FacebookDisconnectError: return NetworkTexts("disconnectFailed", AccountType::Facebook);
        case Kind::AppleSignInCancel: return NetworkTexts("signInCancel", AccountType::Apple);
        case Kind::AppleSignInError: return NetworkTexts("signInError", AccountType::Apple);
        case Kind::AppleDisconnectError: return NetworkTexts("disconnectFailed", AccountType::Apple);
        case Kind::SaveError: return Texts("MESSAGES/saveError");
        case Kind::SaveRestoredFromCopy: return Texts("MESSAGES/saveRestoredFromCopy");
        case Kind::SaveRestoredFromServer: return Texts("MESSAGES/saveRestoredFromServer");
        case Kind::SaveRestoredFromServerAndSave: return Texts("MESSAGES/saveRestoredFromServerAndSave");
        case Kind::NoSecretsEventError:
            return {{"title", "MESSAGES/connectionErrorTitle"},
                    {"message", "MESSAGES/connectionErrorGenericRetryMessage"},
                    {"confirm", "MESSAGES/connectionErrorConfirm"}};
    }
    throw std::invalid_argument(fmt::format("Missing message popup content: {}", message));
}

}  // namespace

COMPONENT(MessagePopup);

Ref<MessagePopup> MessagePopup::Show(Message message) {
    return PopupHost::Show<MessagePopup>(ContentOf(message));
}

Ref<Popup> Prompts::ShowMessage(Message message) {
    return MessagePopup::Show(message);
}

void MessagePopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    ApplySortingOverride(*this);
}

Steps MessagePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    for (const Message message : AllValues<Message>()) {
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/MessagePopup/{}", message),
                                  {this, [this, message] { SetContent(ContentOf(message)); }});
    }
}

}  // namespace quillby::game
