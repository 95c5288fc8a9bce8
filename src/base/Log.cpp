/*
 * Sends log lines to standard error, an optional file and the installed sinks, with the settings
 * in one process-wide state behind a mutex. Info, Warning and Error go through Write, which prints
 * under that lock and calls the sinks after releasing it. CapturingLogSink is one such sink and
 * guards its entries with a mutex of its own.
 */
#include "base/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace base {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<Log::Sink*> sinks;
    bool console = true;
    std::ofstream file;
};

// Built on first use, so logging also works from constructors of static objects in other files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
        case Level::Num:
            break;
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message) {
    LogState& state = State();
    std::vector<Sink*> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.console) {
            // A string_view need not end in a null character, so its length is passed as the
            // precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        if (state.file.is_open()) {
            state.file << '[' << LevelName(level) << "] " << message << '\n';
            // Flushed per line, so the lines before a crash are not lost in the stream's buffer.
            state.file.flush();
        }
        // Copied so that the sinks run without the lock: the mutex is not recursive, and a sink
        // that called back into Log would otherwise deadlock.
        sinks = state.sinks;
    }
    for (Sink* sink : sinks) sink->Write(level, message);
}

void Log::AddSink(Sink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(Sink* sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Removes repeats too, so a sink added twice is gone after one call.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    // open() fails on a stream that still has a file, so the old one is closed first.
    State().file.close();
    if (!path.empty()) State().file.open(path, std::ios::app);
}

CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(Log::Level level, std::string_view message) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({level, std::string(message)});
}

std::vector<Log::Entry> CapturingLogSink::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

// An empty text is found in every message, so it counts all entries of the level.
size_t CapturingLogSink::Count(std::string_view text, Log::Level level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](auto& e) {
        return (level == Log::Level::Num || e.level == level) &&
               e.message.find(text) != std::string::npos;
    }));
}

bool CapturingLogSink::Contains(std::string_view text, Log::Level level) const {
    // Takes no lock here, since Count locks the same non-recursive mutex.
    return Count(text, level) > 0;
}

std::string CapturingLogSink::Joined() const {
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& e : m_entries) {
        all += e.message;
        all += '\n';
    }
    return all;
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace base
