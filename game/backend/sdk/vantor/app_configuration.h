#pragma once

#include <string>

#include "base/record/enumeration.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// Fetches the game's remote configuration, and hands over only one whose signature holds.
class AppConfiguration : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, ErrorSignatureMismatch, ErrorOther, ErrorInvalidParameters, ErrorNetwork);

    explicit AppConfiguration(Session& session);

    void Fetch(Callback<const std::string& /*json*/> success, Callback<ErrorCode, const std::string&> error);

private:
    Ref<Session> m_session;
};

}  // namespace quillby::game::Vantor
