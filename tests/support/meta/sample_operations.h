#pragma once

#include <memory>
#include <vector>

#include "shared/meta/operations/operation.h"

namespace quillby::test {

// One operation of every kind, none of whose fields is at its default, with ids of the sample configuration.
std::vector<std::unique_ptr<meta::MetaGameOperation>> SampleOperations();

}  // namespace quillby::test
