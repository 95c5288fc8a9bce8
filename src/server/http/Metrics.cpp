#include "server/http/Metrics.h"

#include <sstream>

namespace server {

void Metrics::RecordRequest(const std::string& endpoint, int result, double seconds) {
    for (size_t i = 0; i < Bounds.size(); ++i) {
        if (seconds <= Bounds[i]) m_buckets[i].fetch_add(1, std::memory_order_relaxed);
    }
    m_count.fetch_add(1, std::memory_order_relaxed);
    m_sumMicroseconds.fetch_add(static_cast<std::uint64_t>(seconds * 1e6),
                                std::memory_order_relaxed);
    std::lock_guard lock(m_mutex);
    ++m_requests[{endpoint, result}];
}

void Metrics::RecordDatabaseError() { m_databaseErrors.fetch_add(1, std::memory_order_relaxed); }

std::string Metrics::Render() const {
    std::lock_guard lock(m_mutex);
    std::ostringstream out;
    out << "# HELP tobirune_requests_total Requests answered, by endpoint and result code.\n"
        << "# TYPE tobirune_requests_total counter\n";
    for (const auto& [key, count] : m_requests) {
        // Endpoint names are our own fixed patterns, so they need no escaping.
        out << "tobirune_requests_total{endpoint=\"" << key.first << "\",result=\"" << key.second
            << "\"} " << count << "\n";
    }
    out << "# HELP tobirune_request_duration_seconds Time from request to answer.\n"
        << "# TYPE tobirune_request_duration_seconds histogram\n";
    for (size_t i = 0; i < Bounds.size(); ++i) {
        out << "tobirune_request_duration_seconds_bucket{le=\"" << Bounds[i] << "\"} "
            << m_buckets[i].load() << "\n";
    }
    out << "tobirune_request_duration_seconds_bucket{le=\"+Inf\"} " << m_count.load() << "\n"
        << "tobirune_request_duration_seconds_sum " << m_sumMicroseconds.load() / 1e6 << "\n"
        << "tobirune_request_duration_seconds_count " << m_count.load() << "\n"
        << "# HELP tobirune_database_errors_total Database calls that failed.\n"
        << "# TYPE tobirune_database_errors_total counter\n"
        << "tobirune_database_errors_total " << m_databaseErrors.load() << "\n";
    return out.str();
}

}  // namespace server
