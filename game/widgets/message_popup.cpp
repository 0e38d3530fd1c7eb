/*
 * Turns a message value into a table of localisation keys and shows it in a popup. ContentOf picks
 * the table, with small helpers that build the keys; Show hands it to PopupHost, and SetContent
 * applies it together with any sorting override. The screenshot steps send the same tables through
 * SetContent, one message after another.
 */
#include "game/widgets/message_popup.h"

#include "game/backend/account_type.h"
#include "game/widgets/popup_sorting.h"

namespace quillby::game {
namespace {

using PopupMessage = MessagePopup::Message;

// The stem "SHOP/networkError" gives the keys "SHOP/networkErrorTitle" and
// "SHOP/networkErrorMessage", so both must exist under exactly those names.
ContentTable Texts(const std::string& stem) {
    return {{"title", stem + "Title"}, {"message", stem + "Message"}};
}

// Adds one more entry under a tag of the caller's choice, such as "confirm" or "network". Whatever
// is built here also asks for the critical layer; account messages that call Texts directly do
// not.
ContentTable AccountTexts(const std::string& name, const std::string& extraKey, const std::string& extraText) {
    ContentTable content = Texts("ACCOUNT/" + name);
    content[extraKey] = extraText;
    content["overrideSortingLayer"] = "CriticalPopup";
    return content;
}

ContentTable NetworkTexts(const std::string& name, AccountType network) {
    // The network's formatted name becomes the last part of the key, so a change in how
    // AccountType is formatted changes which text is looked up.
    return AccountTexts(name, "network", fmt::format("ACCOUNT/Networks/{}", network));
}

ContentTable ContentOf(PopupMessage message) {
    // There is no default case: a value without a case of its own falls out of the switch to the
    // throw below.
    switch (message) {
        case PopupMessage::NetworkError: return Texts("SHOP/networkError");
        case PopupMessage::ConnectionError: return Texts("MESSAGES/connectionError");
        case PopupMessage::CannotEnableLocalNotification: return Texts("LOCAL NOTIFICATIONS/cannotEnable");
        case PopupMessage::PurchaseError: return Texts("SHOP/purchaseFailed");
        case PopupMessage::PurchaseCancel: return Texts("SHOP/purchaseCanceled");
        case PopupMessage::PurchasePending: return Texts("SHOP/purchasePending");
        case PopupMessage::AccountConnectionError:
            return AccountTexts("connectionError", "confirm", "ACCOUNT/connectionErrorConfirm");
        case PopupMessage::FacebookSignInCancel: return NetworkTexts("signInCancel", AccountType::Facebook);
        case PopupMessage::FacebookSignInError: return NetworkTexts("signInError", AccountType::Facebook);
        case PopupMessage::FacebookDisconnectError: return NetworkTexts("disconnectFailed", AccountType::Facebook);
        case PopupMessage::AppleSignInCancel: return NetworkTexts("signInCancel", AccountType::Apple);
        case PopupMessage::AppleSignInError: return NetworkTexts("signInError", AccountType::Apple);
        case PopupMessage::AppleDisconnectError: return NetworkTexts("disconnectFailed", AccountType::Apple);
        case PopupMessage::SaveError: {
            // It may come at any moment, in the middle of a lesson too: over the board and the lesson's hand.
            ContentTable content = Texts("MESSAGES/saveError");
            content["overrideSortingLayer"] = "CriticalPopup";
            return content;
        }
        case PopupMessage::SaveRestoredFromCopy: return Texts("MESSAGES/saveRestoredFromCopy");
        case PopupMessage::SaveRestoredFromServer: return Texts("MESSAGES/saveRestoredFromServer");
        case PopupMessage::SaveRestoredFromServerAndSave: return Texts("MESSAGES/saveRestoredFromServerAndSave");
        case PopupMessage::AccountKeptOffline: return Texts("MESSAGES/accountKeptOffline");
        case PopupMessage::AccountLost: {
            ContentTable content = Texts("MESSAGES/accountLost");
            // Texts fills only the title and the message, so a message with its own button text
            // adds the key itself.
            content["confirm"] = "MESSAGES/accountLostConfirm";
            return content;
        }
        case PopupMessage::NoSecretsEventError:
            // Written out in full because the title and the message do not share one stem, which
            // Texts would require.
            return {{"title", "MESSAGES/connectionErrorTitle"},
                    {"message", "MESSAGES/connectionErrorGenericRetryMessage"},
                    {"confirm", "MESSAGES/connectionErrorConfirm"}};
    }
    // Stops with the message named, rather than opening a popup without text.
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
    // Comes after the base has taken the content, since this call is given the popup alone and not
    // the table.
    ApplySortingOverride(*this);
}

Steps MessagePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Goes through all the enum's values, so a message that ContentOf does not handle makes it
    // throw here too.
    for (const Message message : AllValues<Message>()) {
        // One popup is refilled for each picture. The callback captures the message by value and
        // so does not depend on the loop variable.
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/MessagePopup/{}", message),
                                  {this, [this, message] { SetContent(ContentOf(message)); }});
    }
}

}  // namespace quillby::game
