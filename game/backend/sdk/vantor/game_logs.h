#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// Uploads logs for the developers to read.
class GameLogs : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, NetworkError, OtherError);

    struct Item {
        static void Describe(Fields<Item>& fields);

        std::string description;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

    explicit GameLogs(Session& session);

    void Post(const std::string& description, const std::vector<Item>& items, Callback<int64_t /*logId*/> success,
              Callback<ErrorCode, const std::string&> error);

private:
    Ref<Session> m_session;
};

}  // namespace quillby::game::Vantor
