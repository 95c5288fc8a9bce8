#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/assets/Bundle.h"

namespace base {
class BufferFollower;
}

namespace engine {
class BundleCache;
class PartialFile;
class Sha256Stream;
class WebRequest;
class WebRequestPump;
}  // namespace engine

namespace game {

class CacheWriter;

// One bundle asked for by URL, either plainly (never cached) or with a cache key (name and
// 128-bit content hash): a copy already cached with that hash is opened from the cache with
// no transfer; otherwise the bundle is fetched, checked against the hash, stored in the cache
// and opened. Progress and the outcome are polled; completion happens on the pump's thread.
// True for http:// and https:// URLs; anything else names a local file (optionally file://).
bool IsHttpUrl(std::string_view url);
std::string LocalPath(std::string_view url);

class BundleRequest {
public:
    struct CacheKey {
        std::string name;
        std::string hash;
    };

    static std::unique_ptr<BundleRequest> Plain(std::string url);
    // `cache` and `writer` are borrowed and must outlive the request. A fetched bundle whose
    // bytes have the key's hash is handed to `writer` for the cache, and the request is done
    // without waiting for the disk.
    static std::unique_ptr<BundleRequest> Cached(std::string url, CacheKey key,
                                                 engine::BundleCache& cache, CacheWriter& writer);
    // What a cached request ends with: the opened bundle, or only the copy in the cache (a
    // download pass, which reads nothing now: a fetched bundle is checked against its hash and
    // stored without opening its archive, and the request gives no bundle).
    enum class Keep { Bundle, CacheOnly };
    void SetKeep(Keep keep) { m_keep = keep; }

    ~BundleRequest();
    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    // Starts the request: finishes at once from the cache when it can, else sends it through
    // `pump` (trusting `caFile`, or the system's store when empty). A request that cannot go
    // out (no pump for an http URL, a refused header) finishes at once as failed.
    void Send(engine::WebRequestPump* pump, const std::string& caFile);

    bool isDone() const { return m_done; }
    bool isError() const { return m_done && !m_error.empty(); }
    // 0..1; 1 once done.
    float downloadProgress() const;
    // Served from the cache without a transfer.
    bool fromCache() const { return m_fromCache; }
    // The HTTP status; 0 without an answer (or from the cache).
    long responseCode() const { return m_responseCode; }
    // Empty on success; otherwise a sentence for the log.
    const std::string& error() const { return m_error; }
    const std::string& url() const { return m_url; }

    // The received bundle once done without error (null for Keep::CacheOnly unless it came
    // from the cache); the request gives it away.
    std::unique_ptr<engine::Bundle> TakeBundle() { return std::move(m_bundle); }

private:
    BundleRequest(std::string url, std::optional<CacheKey> key, engine::BundleCache* cache,
                  CacheWriter* writer);
    void Receive(std::span<const std::byte> piece, std::uint64_t announced);
    void OnCompleted(engine::WebRequest& request);
    // `hash` is the content hash of the bytes when they were hashed on arrival.
    void Accept(engine::Bytes bytes, std::optional<std::string> hash = std::nullopt);
    void Fail(std::string error);
    // Into the cache: the file written on arrival gets its name, else the writer stores it.
    void Store(std::shared_ptr<const engine::Bytes> bytes);

    std::string m_url;
    std::optional<CacheKey> m_key;
    engine::BundleCache* m_cache = nullptr;
    CacheWriter* m_writer = nullptr;
    // The body as it arrives; its hash and cache file, which the follower fills from it on the
    // workers (keyed requests in flight); then the request that feeds them all. Destroyed in
    // the opposite order.
    engine::Bytes m_body;
    std::unique_ptr<engine::Sha256Stream> m_hash;
    std::unique_ptr<engine::PartialFile> m_file;
    std::unique_ptr<base::BufferFollower> m_follower;
    std::unique_ptr<engine::WebRequest> m_request;
    std::unique_ptr<engine::Bundle> m_bundle;
    Keep m_keep = Keep::Bundle;
    bool m_done = false;
    bool m_fromCache = false;
    long m_responseCode = 0;
    std::string m_error;
};

}  // namespace game
