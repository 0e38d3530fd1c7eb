/*
 * Starts programs with posix_spawnp and turns their end into a result, an exception or a callback.
 * Run is the core of the calls that wait: it sends both output streams to Capture files, lets
 * AwaitExit poll for the end, and only then reads the files back. RunProcess reduces the Outcome
 * to a bool, while the external script functions go through RunScript and differ in how they
 * report a failure. StartProcess takes its own path, with no capture and no time-out.
 */
#include "framework/input/process_runner.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "framework/input/device_info.h"

namespace quillby::korvel::ProcessRunner {
namespace {

using namespace std::chrono_literals;
using Timeout = std::optional<std::chrono::milliseconds>;

constexpr int AUTHENTICATION_EXIT_CODE = 100;
constexpr int NOT_STARTED_EXIT_CODE = 127;
constexpr int SIGNAL_EXIT_CODE_BASE = 128;

struct Outcome {
    int exitCode = 0;
    std::string output;
    std::string errors;
};

// Takes one stream of a program. A nameless file, unlike a pipe, never fills up and stalls the writer.
class Capture {
public:
    Capture() {
        if (!m_file) throw std::system_error(errno, std::generic_category(), "Cannot capture a program's output");
    }

    int Descriptor() const { return fileno(m_file.get()); }

    // Call it once the program has ended. Both sides share one file position, which the program's
    // writes have moved, so it is rewound before reading. Appending by size keeps zero bytes.
    std::string Text() const {
        std::rewind(m_file.get());
        std::string text;
        char chunk[4096];
        while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, m_file.get())) text.append(chunk, size);
        return text;
    }

private:
    std::unique_ptr<FILE, int (*)(FILE*)> m_file{std::tmpfile(), &std::fclose};
};

// Polls instead of blocking, so that it can watch the clock as well. The kill is repeated until
// waitpid collects the process; until then its id cannot pass to another one. An exit with 3 gives
// 3, while an end by SIGKILL, signal 9, gives 128 + 9 = 137, so a killed program never looks
// successful.
int AwaitExit(pid_t process, Timeout timeout) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(process, &status, WNOHANG)) == 0) {
        if (timeout && std::chrono::steady_clock::now() - start >= *timeout) kill(process, SIGKILL);
        std::this_thread::sleep_for(2ms);
    }
    if (ended < 0) return NOT_STARTED_EXIT_CODE;
    return WIFEXITED(status) ? WEXITSTATUS(status) : SIGNAL_EXIT_CODE_BASE + WTERMSIG(status);
}

Outcome Run(const Path& workingDirectory, std::string command, Arguments arguments, Timeout timeout) {
    // posix_spawnp wants writable C strings and a null at the end of the list. The pointers lead
    // into command and arguments, so neither may change before the spawn.
    std::vector<char*> argv{command.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const Capture output;
    const Capture errors;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.Descriptor(), STDERR_FILENO);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t process = 0;
    const int failure = posix_spawnp(&process, command.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno. Its text takes the place of
    // the error stream, so callers report it like any other failure.
    if (failure != 0) return {NOT_STARTED_EXIT_CODE, "", std::strerror(failure)};

    const int exitCode = AwaitExit(process, timeout);
    return {exitCode, output.Text(), errors.Text()};
}

Outcome RunScript(const std::string& scriptFileName, Arguments arguments, const Path& workingDir) {
    // The script's path is made absolute, so it is found even when workingDir is another folder.
    // With the data in /game/Data, the folder becomes /game/external. No time-out is passed on:
    // the caller waits as long as the script runs.
    const Path folder = std::filesystem::absolute(DeviceInfo::DataPath() / ".." / "external").lexically_normal();
    arguments.insert(arguments.begin(), folder / scriptFileName);
    return Run(workingDir.empty() ? folder : workingDir, PythonBin(), std::move(arguments), std::nullopt);
}

std::string FailureText(const Outcome& outcome) {
    return fmt::format("FAILED cmdLine.\nExit code: {}\nOUT: {}\nERR: {}", outcome.exitCode, outcome.output,
                       outcome.errors);
}

// Skips empty lines and ends each kept one with a line break, so the lines "a", "" and "b" come
// out as "a" and "b" below the heading.
std::string Listing(std::string heading, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) heading += line + '\n';
    }
    return heading;
}

}  // namespace

std::string PythonBin() {
    return "python";
}

bool RunProcess(const Path& workingDirectory, const std::string& command, const Arguments& arguments,
                std::chrono::milliseconds timeout) {
    const Outcome outcome = Run(workingDirectory, command, arguments, timeout);
    if (outcome.exitCode == 0) return true;
    Log::Error("Error running command: {}\n{}\n{}", command, Listing("stdout:\n", outcome.output),
               Listing("stderr:\n", outcome.errors));
    return false;
}

bool StartProcess(const std::string& command, const Arguments& arguments, std::function<void(int exitCode)> ended) {
    std::string program = command;
    Arguments copies = arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t process = 0;
    if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Collected when it ends, so that it leaves no zombie behind.
    std::thread([process, ended = std::move(ended)] {
        int status = 0;
        if (waitpid(process, &status, 0) != process) status = -1;
        // An exit with 3 is passed on as 3; a signal or a failed wait gives -1, not the 128-based
        // code of AwaitExit. The thread is detached, so whatever `ended` refers to must still
        // exist when the program finishes.
        if (ended) ended(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return true;
}

// The script's name becomes the interpreter's first argument and, if relative, is looked up from
// the working directory. PROCESS_TIMEOUT applies here, unlike in RunScript.
bool RunPythonProcess(const Path& workingDirectory, const std::string& scriptName, Arguments arguments) {
    arguments.insert(arguments.begin(), scriptName);
    return RunProcess(workingDirectory, PythonBin(), arguments);
}

void RunExternalScript(const std::string& scriptFileName, const Arguments& arguments, const Path& workingDir) {
    const Outcome outcome = RunScript(scriptFileName, arguments, workingDir);
    if (outcome.exitCode != 0) throw InvalidDataError(FailureText(outcome));
}

int RunExternalScriptForExitCode(const std::string& scriptFileName, const Arguments& arguments,
                                 const Path& workingDir) {
    const Outcome outcome = RunScript(scriptFileName, arguments, workingDir);
    if (outcome.exitCode != 0) Log::Error("{}", FailureText(outcome));
    return outcome.exitCode;
}

std::string RunExternalScriptForOutput(const std::string& scriptFileName, const Arguments& arguments,
                                       const Path& workingDir) {
    const Outcome outcome = RunScript(scriptFileName, arguments, workingDir);
    // Tested before the general failure, which would otherwise take this code as well. The two
    // exception types are siblings, so a handler for InvalidDataError does not catch this one.
    if (outcome.exitCode == AUTHENTICATION_EXIT_CODE) throw AuthenticationError(FailureText(outcome));
    if (outcome.exitCode != 0) throw InvalidDataError(FailureText(outcome));
    return outcome.output;
}

}  // namespace quillby::korvel::ProcessRunner
