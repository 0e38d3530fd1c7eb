#include "engine/log_messages.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/application.h"

namespace quillby::engine {
namespace {

constexpr int MAX_FRAMES = 32;
constexpr int SHOWN_FRAMES = 16;
// The capture itself: the listener and this file's calls.
constexpr int SKIPPED_FRAMES = 3;

thread_local int exceptionReports = 0;

std::string Demangled(const char* mangled) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 ? name.get() : mangled;
}

// The functions of the program itself, read from its own symbol table the first time a trace needs them, since the
// dynamic symbols that the C library looks up name hardly any of them. A program without the table names none.
class ProgramSymbols {
public:
    // "quillby::Game::Run() +0x1f", for an address in one of the program's functions.
    std::optional<std::string> Name(const void* address) {
        if (!m_isRead) Read();
        Dl_info module{};
        if (dladdr(address, &module) == 0 || module.dli_fbase != m_module) return std::nullopt;
        const auto offset = reinterpret_cast<std::uintptr_t>(address) - m_base;
        const auto after = std::ranges::upper_bound(m_functions, offset, {}, &Function::start);
        if (after == m_functions.begin()) return std::nullopt;
        const Function& function = *std::prev(after);
        if (offset >= function.start + function.size) return std::nullopt;
        return fmt::format("{} +{:#x}", Demangled(m_names.data() + function.name), offset - function.start);
    }

private:
    struct Function {
        std::uintptr_t start = 0;
        std::uintptr_t size = 0;
        std::size_t name = 0;  // In m_names.
    };

    void Read() {
        m_isRead = true;
        Dl_info self{};
        if (dladdr(reinterpret_cast<const void*>(&Demangled), &self) == 0) return;
        m_module = self.dli_fbase;
        m_base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);
        // A program that is not position-independent has its addresses as they stand in the file.
        std::ifstream file("/proc/self/exe", std::ios::binary);
        Elf64_Ehdr header{};
        if (!file.read(reinterpret_cast<char*>(&header), sizeof header) || header.e_type != ET_DYN) m_base = 0;
        if (!file || header.e_shentsize != sizeof(Elf64_Shdr)) return;
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        file.seekg(static_cast<std::streamoff>(header.e_shoff));
        file.read(reinterpret_cast<char*>(sections.data()), std::streamsize(sections.size() * sizeof(Elf64_Shdr)));
        const auto table = std::ranges::find(sections, Elf64_Word{SHT_SYMTAB}, &Elf64_Shdr::sh_type);
        if (!file || table == sections.end() || table->sh_link >= sections.size()) return;

        const Elf64_Shdr& strings = sections[table->sh_link];
        m_names.resize(strings.sh_size + 1);
        file.seekg(static_cast<std::streamoff>(strings.sh_offset));
        file.read(m_names.data(), std::streamsize(strings.sh_size));
        std::vector<Elf64_Sym> symbols(table->sh_size / sizeof(Elf64_Sym));
        file.seekg(static_cast<std::streamoff>(table->sh_offset));
        file.read(reinterpret_cast<char*>(symbols.data()), std::streamsize(symbols.size() * sizeof(Elf64_Sym)));
        if (!file) return;
        for (const Elf64_Sym& symbol : symbols) {
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 || symbol.st_name >= strings.sh_size)
                continue;
            m_functions.push_back({symbol.st_value, std::max<std::uintptr_t>(symbol.st_size, 1), symbol.st_name});
        }
        std::ranges::sort(m_functions, {}, &Function::start);
    }

    bool m_isRead = false;
    const void* m_module = nullptr;
    std::uintptr_t m_base = 0;
    std::string m_names;
    std::vector<Function> m_functions;
};

// "program(_ZN7quillby4Game3RunEv+0x1f) [0x4f2a]" becomes "quillby::Game::Run() +0x1f"; a frame that the dynamic
// symbols do not name is looked up in the program's own, and else stays as the library wrote it.
std::string Readable(std::string_view frame, const void* address) {
    const std::size_t open = frame.find('('), plus = frame.find('+', open), close = frame.find(')', open);
    if (open == std::string_view::npos || plus == std::string_view::npos || close == std::string_view::npos) {
        return std::string(frame);
    }
    if (plus == open + 1) {
        std::optional<std::string> name = Service<ProgramSymbols>().Name(address);
        return name ? *std::move(name) : std::string(frame);
    }
    const std::string mangled(frame.substr(open + 1, plus - open - 1));
    return fmt::format("{} {}", Demangled(mangled.c_str()), frame.substr(plus, close - plus));
}

// From the caller of the log on: the log's own calls, and what hands a message to its listeners, say nothing.
std::string StackTrace() {
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), std::free);
    if (!symbols) return {};
    std::vector<std::string> readable;
    for (int i = SKIPPED_FRAMES; i < count; ++i) readable.push_back(Readable(symbols.get()[i], frames[i]));
    const auto isTheLog = [](const std::string& frame) {
        const std::size_t name = frame.find("quillby::Log::");
        return name != std::string::npos && name < frame.find('(');
    };
    const auto last = std::ranges::find_if(readable.rbegin(), readable.rend(), isTheLog);
    const auto first = last == readable.rend() ? readable.begin() : last.base();
    std::string trace;
    for (auto frame = first; frame != readable.end() && frame - first < SHOWN_FRAMES; ++frame) trace += *frame + "\n";
    return trace;
}

LogKind KindOf(LogLevel level) {
    if (level == LogLevel::Info) return LogKind::Log;
    if (level == LogLevel::Warning) return LogKind::Warning;
    return exceptionReports > 0 ? LogKind::Exception : LogKind::Error;
}

// The application starts it, so that what is said before the first listener joins waits for it.
class MainThreadLog {
public:
    // The first messages that no listener heard: the launch's, such as a save found damaged.
    static constexpr std::size_t MAX_UNHEARD = 200;

    Signal<const LogMessage&> received;
    LogKind filter = LogKind::Exception;
    bool isAsked = false;
    std::vector<LogMessage> unheard;

    MainThreadLog()
        : m_mainThread(std::this_thread::get_id()), m_listener([this](LogLevel level, std::string_view text) {
              if (std::this_thread::get_id() == m_mainThread) Hear(level, text);
          }) {}

private:
    void Hear(LogLevel level, std::string_view text) {
        // Where a line was said matters only for what went wrong, and costs more than the line.
        const LogKind kind = KindOf(level);
        if (kind != LogKind::Exception && kind > filter) return;
        LogMessage said{kind, std::string(text), kind == LogKind::Log ? std::string() : StackTrace()};
        if (!isAsked) {
            if (unheard.size() < MAX_UNHEARD) unheard.push_back(std::move(said));
            return;
        }
        m_pending.push_back(std::move(said));
        if (m_isHanding) return;
        m_isHanding = true;
        try {
            while (!m_pending.empty()) {
                const LogMessage message = std::move(m_pending.front());
                m_pending.pop_front();
                received(message);
            }
        } catch (...) {
            // What a listener throws goes on to whoever logged, but must not keep the next messages from the rest.
            m_isHanding = false;
            throw;
        }
        m_isHanding = false;
    }

    std::thread::id m_mainThread;
    std::deque<LogMessage> m_pending;
    bool m_isHanding = false;
    LogListener m_listener;
};

}  // namespace

void LogMessages::Start() {
    Service<MainThreadLog>();
}

Signal<const LogMessage&>& LogMessages::Received() {
    MainThreadLog& log = Service<MainThreadLog>();
    log.isAsked = true;
    return log.received;
}

std::vector<LogMessage> LogMessages::TakeUnheard() {
    return std::exchange(Service<MainThreadLog>().unheard, {});
}

LogKind LogMessages::Filter() {
    return Service<MainThreadLog>().filter;
}

void LogMessages::SetFilter(LogKind last) {
    Service<MainThreadLog>().filter = last;
}

LogMessages::ExceptionReport::ExceptionReport() {
    ++exceptionReports;
}

LogMessages::ExceptionReport::~ExceptionReport() {
    --exceptionReports;
}

}  // namespace quillby::engine
