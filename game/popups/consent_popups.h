#pragma once

#include <string>

#include "game/backend/sdk/consent_forms.h"
#include "game/backend/sdk/vantor/consents.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/prelude.h"

// The two agreements that the game asks for in popups of its own. Their wording comes with them from the cloud.
namespace quillby::game {

// Asks for the terms of service, and stays until an acceptance has reached the cloud.
class ConsentPopup : public Popup {
public:
    using TosConsent = game::TosConsent;

    static constexpr char TOS_ID[] = "tos";

    static void Describe(Fields<ConsentPopup>& fields);

    static void Initialize(Callback<const TosConsent&> callback,
                           Callback<Vantor::TosDialog::ErrorCode, const std::string&> failureCallback);
    static Ref<ConsentPopup> Show(const TosConsent& tos, Callback<ConsentAnswer> callback);

    void InfoClicked();
    void AcceptClicked();
};

// Asks about personalised advertising. The player accepts here, or answers on the options page in the browser.
class GDPRPopup : public Popup {
public:
    using GDPRConsent = game::GDPRConsent;

    static constexpr char PERSONALIZED_ADS_ID[] = "personalised-ads-and-ua";

    static void Describe(Fields<GDPRPopup>& fields);

    static void Initialize(Callback<const GDPRConsent&> callback,
                           Callback<Vantor::Consents::ErrorCode, const std::string&> failureCallback);
    static Ref<GDPRPopup> Show(const GDPRConsent& gdpr, Callback<ConsentAnswer> callback);

    void OptionsClicked();
    void InfoClicked();
    void AcceptClicked();

protected:
    void OnApplicationFocus(bool hasFocus) override;

private:
    void Refresh();
    void Finish(ConsentAnswer answer, bool fromOptions);
    void ReportClosed(ConsentAnswer answer, bool fromOptions) const;

    bool m_optionsShown = false;
    bool m_privacyShown = false;
    bool m_isRefreshing = false;
};

}  // namespace quillby::game
