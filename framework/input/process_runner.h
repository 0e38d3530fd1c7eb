#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files.h"

// Runs external programs and the project's Python scripts on a development machine. No shell is involved:
// every argument reaches the program as it is.
namespace quillby::korvel::ProcessRunner {

using Arguments = std::vector<std::string>;

inline constexpr std::chrono::milliseconds PROCESS_TIMEOUT{45'000};

struct InvalidDataError : std::runtime_error {
    using runtime_error::runtime_error;
};
struct AuthenticationError : std::runtime_error {
    using runtime_error::runtime_error;
};

std::string PythonBin();

// False, with the program's output logged, when it fails. A program that outstays the time-out is killed.
bool RunProcess(const Path& workingDirectory, const std::string& command, const Arguments& arguments,
                std::chrono::milliseconds timeout = PROCESS_TIMEOUT);
// Starts a program that goes on by itself, such as the desktop's browser, and does not wait for it. False when it
// could not be started. `ended` hears its exit code, or -1 if a signal ended it, on a thread of its own.
bool StartProcess(const std::string& command, const Arguments& arguments, std::function<void(int exitCode)> ended = {});
bool RunPythonProcess(const Path& workingDirectory, const std::string& scriptName, Arguments arguments);

// These run a script of the folder "external" beside the application's data, by default in that folder.
void RunExternalScript(const std::string& scriptFileName, const Arguments& arguments, const Path& workingDir = {});
int RunExternalScriptForExitCode(const std::string& scriptFileName, const Arguments& arguments,
                                 const Path& workingDir = {});
std::string RunExternalScriptForOutput(const std::string& scriptFileName, const Arguments& arguments,
                                       const Path& workingDir = {});

}  // namespace quillby::korvel::ProcessRunner
