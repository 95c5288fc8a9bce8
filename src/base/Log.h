#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The log: three levels, one process-wide list of sinks. Code logs through the
// static calls; tests install a CapturingLogSink to read what was written.
class Log {
public:
    enum class Level { Info, Warning, Error, Num };

    struct Entry {
        Level level;
        std::string message;
    };

    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Write(Level level, std::string_view message) = 0;
    };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Sinks are borrowed: the caller keeps one alive until it removes it.
    static void AddSink(Sink* sink);
    static void RemoveSink(Sink* sink);

    // The console sink (standard error) is on by default; a quiet run turns it off.
    static void SetConsoleEnabled(bool enabled);
    // Also append every line to this file (empty path: no file).
    static void SetFile(const std::string& path);

    static const char* LevelName(Level level);
};

// Keeps every entry written while it is installed. Installs itself on construction and
// removes itself on destruction.
class CapturingLogSink : public Log::Sink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(Log::Level level, std::string_view message) override;

    std::vector<Log::Entry> entries() const;
    // True when some entry of that level (any level when Num) contains the text.
    bool Contains(std::string_view text, Log::Level level = Log::Level::Num) const;
    size_t Count(std::string_view text, Log::Level level = Log::Level::Num) const;
    std::string Joined() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Log::Entry> m_entries;
};

}  // namespace base
