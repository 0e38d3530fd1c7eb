/*
 * Copies the cloud's consent into plain strings, finding each text by its section id. The shared
 * constructor takes what both agreements have, and each agreement names the section that fills its
 * info button and link.
 */
#include "game/backend/sdk/consent_forms.h"

#include <algorithm>
#include <utility>

namespace quillby::game {
namespace {

using Vantor::Consents;

// The last of that id, or an empty one.
Consents::Section SectionOf(const Consents::Consent& consent, std::string_view id) {
    // The search runs from the end, so of two sections with the id "title", first "A" and then
    // "B", it finds "B".
    const auto found = std::find_if(consent.Sections.rbegin(), consent.Sections.rend(),
                                    [&](const Consents::Section& section) { return section.Id == id; });
    // Returned by value, because the empty section made here for a missing id has no other owner.
    return found != consent.Sections.rend() ? *found : Consents::Section();
}

}  // namespace

ConsentForm::ConsentForm(const Consents::Consent& consent, std::string locale, std::string_view infoSection)
    : version(consent.Version),
      answer(consent.Answer),
      locale(std::move(locale)),
      title(SectionOf(consent, "title").Text),
      body(SectionOf(consent, "body").Text),
      acceptButton(SectionOf(consent, "button-accept").Text),
      infoButton(SectionOf(consent, infoSection).Text),
      infoUrl(SectionOf(consent, infoSection).Url) {}

TosConsent::TosConsent(const Consents::Consent& consent, std::string locale)
    : ConsentForm(consent, std::move(locale), "button-tos") {}

GDPRConsent::GDPRConsent(const Consents::Consent& consent, std::string locale)
    : ConsentForm(consent, std::move(locale), "button-privacy"),
      declineButton(SectionOf(consent, "button-decline").Text),
      optionsButton(SectionOf(consent, "button-options").Text),
      optionsUrl(SectionOf(consent, "button-options").Url) {}

}  // namespace quillby::game
