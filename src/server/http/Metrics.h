#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

// Counters for operators, rendered in the Prometheus text format: requests by endpoint and
// result, a latency histogram, and database errors. Safe from every thread.
class Metrics {
public:
    void RecordRequest(const std::string& endpoint, int result, double seconds);
    void RecordDatabaseError();
    std::string Render() const;

private:
    static constexpr std::array<double, 12> Bounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    mutable std::mutex m_mutex;  // guards the request counts only
    std::map<std::pair<std::string, int>, std::uint64_t> m_requests;
    std::array<std::atomic<std::uint64_t>, Bounds.size()> m_buckets{};
    std::atomic<std::uint64_t> m_count{0};
    std::atomic<std::uint64_t> m_sumMicroseconds{0};
    std::atomic<std::uint64_t> m_databaseErrors{0};
};

}  // namespace server
