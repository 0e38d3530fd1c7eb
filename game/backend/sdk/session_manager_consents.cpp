// The session manager's consents: fetching them, and changing an answer.

#include "game/backend/sdk/session_manager.h"

#include "game/backend/sdk/session_manager_sdk.h"
#include "game/common/answer.h"

namespace quillby::game {
namespace {

using Vantor::Consents;

}  // namespace

const std::optional<SessionManager::Consent>& SessionManager::GDPRConsent() const {
    return m_sdk->gdprConsent;
}

const std::optional<SessionManager::Consent>& SessionManager::FirebaseConsent() const {
    return m_sdk->firebaseConsent;
}

void SessionManager::RefreshConsents(const std::string& locale, Consents::SuccessCallback callback,
                                     Consents::ErrorCallback failureCallback) {
    // Queued before the check, so a size of 1 means that this call has to start the fetch. A
    // second call makes it 2, returns, and gets the first one's result, whatever locale it asked
    // for.
    m_consentWaiters.push_back({std::move(callback), std::move(failureCallback)});
    if (m_consentWaiters.size() > 1) return;
    m_sdk->consents->GetConsents(locale, {this, &SessionManager::OnConsentsFetched},
                                 {this, &SessionManager::OnConsentsFailed});
}

void SessionManager::OnConsentsFetched(const Consents::List& consents) {
    const std::optional<Consent> offers = Consents::Find(consents, PERSONALIZED_OFFER_ID);
    // An unanswered consent allows personalized offers; a missing one does not.
    m_canShowPersonalizedOffers =
        offers && (offers->Answer == Consents::Answer::NotAnswered || offers->Answer == Consents::Answer::Yes);
    // What is kept as the GDPR consent is the one for personalized ads, or nothing if the list
    // lacks it.
    m_sdk->gdprConsent = Consents::Find(consents, PERSONALIZED_ADS_ID);
    m_sdk->firebaseConsent = Consents::Find(consents, FIREBASE_CONSENT_ID);
    const std::optional<Consent> selling = Consents::Find(consents, SELL_PERSONAL_INFO_ID);
    m_canSellPersonalInfo = selling && selling->Answer != Consents::Answer::No;

    // The flags are already up to date when the waiters run. The queue is emptied first, so a
    // waiter that asks for another refresh starts a new fetch instead of joining this finished
    // one.
    for (const ConsentWaiter& waiter : std::exchange(m_consentWaiters, {})) Guarded([&] { waiter.success(consents); });
}

void SessionManager::OnConsentsFailed(Consents::ErrorCode code, const std::string& message) {
    if (code == Consents::ErrorCode::NetworkError) {
        Log::Info("Failed to get consents due to a network error: {}", message);
    } else {
        Log::Error("Failed to get consents, error code: {}\n{}", code, message);
    }
    // Without a fetched answer, offers are not personalized.
    m_canShowPersonalizedOffers = false;
    for (const ConsentWaiter& waiter : std::exchange(m_consentWaiters, {})) {
        Guarded([&] { waiter.failure(code, message); });
    }
}

// Success and failure both call `done`, so the routine ends either way and its caller goes on; a
// failure is only logged.
Steps SessionManager::CoRefreshConsents() {
    const Answer<> answered;
    Instance()->RefreshConsents(
        "", [done = answered.Giving()](const Consents::List&) { done(); },
        [done = answered.Giving()](Consents::ErrorCode code, const std::string& message) {
            LogFilteredError(message,
                             fmt::format("Failed to update consents after ATT prompt: {} ERROR: {}", message, code),
                             code == Consents::ErrorCode::NetworkError);
            done();
        });
    co_yield answered.Wait();
}

void SessionManager::UpdateConsentAnswer(const std::string& id, const std::string& version, Consents::Answer answer,
                                         Consents::SuccessCallback success, Consents::ErrorCallback error) {
    // This call leaves the stored consents and flags as they were; `OnConsentsFetched` brings them
    // up to date at the next refresh.
    m_sdk->consents->UpdateAnswer(id, version, answer, std::move(success), std::move(error));
}

}  // namespace quillby::game
