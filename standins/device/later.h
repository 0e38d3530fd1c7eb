#pragma once

#include <utility>

#include "engine/application.h"

namespace quillby::standins {

// A device never answers inside the call that asked it.
template <class... Parameters, class... Args>
void AnswerLater(const engine::Callback<Parameters...>& callback, Args... args) {
    engine::AtEndOfFrame([callback, ... args = std::move(args)] { callback(args...); });
}

}  // namespace quillby::standins
