#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

// One line per request (address, method, path, result, time; never a header or a body), written
// by a background thread in batches so that requests do not queue on a shared write. Lines
// reach the file within a fraction of a second, and all of them when the log is destroyed.
class AccessLog {
public:
    // `path` "-" is standard error; empty turns the log off.
    explicit AccessLog(const std::string& path);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool enabled() const { return m_file != nullptr; }
    void Write(std::string_view line);

private:
    void Run();

    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_pending;
    bool m_stopping = false;
    std::thread m_writer;
};

}  // namespace server
