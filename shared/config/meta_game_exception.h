#pragma once

#include <stdexcept>
#include <string>

namespace quillby {

// A failure of the rules or the meta-game that the game server answers with a status code of its own.
class MetaGameException : public std::runtime_error {
public:
    explicit MetaGameException(const std::string& message) : MetaGameException(0, message) {}
    MetaGameException(int serverErrorCode, const std::string& message)
        : std::runtime_error(message), m_serverErrorCode(serverErrorCode) {}

    int ServerErrorCode() const { return m_serverErrorCode; }

private:
    int m_serverErrorCode;
};

class MissingConsumablesException : public MetaGameException {
public:
    explicit MissingConsumablesException(const std::string& message = {}) : MetaGameException(400, message) {}
};

// The player's progress lies beyond the story that this client's configuration holds.
class PastEndOfContentException : public MetaGameException {
public:
    PastEndOfContentException() : MetaGameException("") {}
};

}  // namespace quillby
