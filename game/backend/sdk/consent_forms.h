#pragma once

#include <string>
#include <string_view>

#include "game/backend/sdk/vantor/consents.h"
#include "game/prelude.h"

// The agreements that the game asks for in popups of its own, as the cloud words them.
namespace quillby::game {

using ConsentAnswer = Vantor::Consents::Answer;

// What both agreements are made of.
struct ConsentForm {
    ConsentForm() = default;
    ConsentForm(const Vantor::Consents::Consent& consent, std::string locale, std::string_view infoSection);

    std::string version;
    ConsentAnswer answer = ConsentAnswer::NotAnswered;
    std::string locale;
    std::string title;
    std::string body;
    std::string acceptButton;
    std::string infoButton;
    std::string infoUrl;
};

// The terms of service.
struct TosConsent : ConsentForm {
    TosConsent() = default;
    TosConsent(const Vantor::Consents::Consent& consent, std::string locale);
};

// Personalised advertising, which the player may also answer on the options page in the browser.
struct GDPRConsent : ConsentForm {
    GDPRConsent() = default;
    GDPRConsent(const Vantor::Consents::Consent& consent, std::string locale);

    std::string declineButton;
    std::string optionsButton;
    std::string optionsUrl;
};

// The consent popup defines these beside itself (`game/popups/consent_popups.cpp`), so that the session asks without
// including it.
namespace Prompts {

// Fetches the wording of the agreement about personalised advertising.
void ReadGDPRConsent(Callback<const GDPRConsent&> callback,
                     Callback<Vantor::Consents::ErrorCode, const std::string&> failureCallback);
// Asks the player about it; `callback` hears the answer once the cloud has it.
Ref<Popup> AskForGDPRConsent(const GDPRConsent& gdpr, Callback<ConsentAnswer> callback);

}  // namespace Prompts

}  // namespace quillby::game
