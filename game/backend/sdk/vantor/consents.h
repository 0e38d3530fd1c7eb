/*
 * Declares the consent records and the service that reads and answers them. A consent holds its
 * texts as sections found by id, and a caller passes its id and version back to UpdateAnswer. Each
 * call reports through one of two callbacks, with the list or with an error code.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// The agreements that the player is asked for, with their texts and the answers that the cloud has on record.
class Consents : public AsyncService {
public:
    // The values index the table of the cloud's spellings, so a new one needs its text at the same
    // position there.
    NESTED_ENUMERATION(Answer, NotAnswered, Obsolete, Yes, No);
    NESTED_ENUMERATION(ErrorCode, NetworkError, InvalidParameters, OtherError);

    struct Section {
        static void Describe(Fields<Section>& fields);

        std::string Id;
        std::string Url;
        std::string Text;
        std::string Locale;
    };

    struct Consent {
        static void Describe(Fields<Consent>& fields);
        // Null without one.
        const Section* FindSection(std::string_view id) const;

        std::string Id;
        std::string Version;
        // Stays so when the cloud sends no answer, or one that is not known here.
        Consents::Answer Answer = Consents::Answer::NotAnswered;
        std::vector<Section> Sections;
        std::map<std::string, std::string> Properties;
        std::map<std::string, std::string> AnswerProperties;
        std::vector<std::string> Grants;
        int64_t Modified = 0;
        bool AnswerEnabled = true;
    };

    using List = std::vector<Consent>;
    using SuccessCallback = Callback<const List&>;
    using ErrorCallback = Callback<ErrorCode, const std::string&>;

    explicit Consents(Session& session);

    // An empty locale is the device's.
    void GetConsents(const std::string& locale, SuccessCallback success, ErrorCallback error);
    // On success the callback gets the list that the cloud returns for the update.
    void UpdateAnswer(const std::string& id, const std::string& version, Answer answer, SuccessCallback success,
                      ErrorCallback error);

    // The first with that id.
    static std::optional<Consent> Find(const List& consents, std::string_view id);

private:
    void Exchange(CloudRequest request, SuccessCallback success, ErrorCallback error);

    // Can become null while this service lives, so it is tested before use.
    Ref<Session> m_session;
};

}  // namespace quillby::game::Vantor
