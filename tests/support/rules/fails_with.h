#pragma once

#include <gmock/gmock.h>

#include "shared/config/board/debug_util.h"

// Expects the statement to stop the rules with exactly this message.
#define EXPECT_FAILS_WITH(statement, message) \
    EXPECT_THAT([&] { statement; }, testing::ThrowsMessage<quillby::RulesError>(testing::StrEq(message)))
