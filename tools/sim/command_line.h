#pragma once

namespace quillby::sim {

// All of quillby-sim. The exit code is 2 for a bad file or argument.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace quillby::sim
