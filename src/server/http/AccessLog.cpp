/*
 * Collects log lines in memory under a mutex and lets one thread write them out. Write only
 * appends; the thread swaps the buffer out about every 100 ms and does the file work unlocked. A
 * null m_file, also after a failed open, means no thread and no output.
 */
#include "server/http/AccessLog.h"

#include <chrono>

namespace server {

AccessLog::AccessLog(const std::string& path) {
    if (path.empty()) return;
    if (path == "-") {
        m_file = stderr;
    } else {
        m_file = std::fopen(path.c_str(), "a");
        m_ownsFile = m_file != nullptr;
    }
    if (m_file) m_writer = std::thread([this] { Run(); });
}

AccessLog::~AccessLog() {
    if (!m_file) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
    // Closed only after the join, as the thread writes to it until then.
    if (m_ownsFile) std::fclose(m_file);
}

void AccessLog::Write(std::string_view line) {
    if (!m_file) return;
    std::lock_guard lock(m_mutex);
    m_pending.append(line);
    m_pending.push_back('\n');
}

void AccessLog::Run() {
    std::string batch;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait_for(lock, std::chrono::milliseconds(100));
        batch.swap(m_pending);
        const bool stopping = m_stopping;
        lock.unlock();
        if (!batch.empty()) {
            std::fwrite(batch.data(), 1, batch.size(), m_file);
            std::fflush(m_file);
            batch.clear();
        }
        lock.lock();
        if (stopping && m_pending.empty()) return;
    }
}

}  // namespace server
