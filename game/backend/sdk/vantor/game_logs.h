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

    // The most that the service takes in one log, as it travels.
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

    explicit GameLogs(Session& session);

    // The size of the upload that `Post` makes of these.
    static std::size_t BodyBytes(const std::string& description, const std::vector<Item>& items);

    void Post(const std::string& description, const std::vector<Item>& items, Callback<int64_t /*logId*/> success,
              Callback<ErrorCode, const std::string&> error);

private:
    Ref<Session> m_session;
};

}  // namespace quillby::game::Vantor
