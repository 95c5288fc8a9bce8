#include "game/bundles/BundleRequest.h"

#include "game/bundles/CacheWriter.h"

#include "base/BufferFollower.h"
#include "base/Log.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/PartialFile.h"
#include "engine/crypto/Sha256.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"

namespace game {

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string LocalPath(std::string_view url) {
    constexpr std::string_view FileScheme = "file://";
    if (url.starts_with(FileScheme)) url.remove_prefix(FileScheme.size());
    return std::string(url);
}

std::unique_ptr<BundleRequest> BundleRequest::Plain(std::string url) {
    return std::unique_ptr<BundleRequest>(
        new BundleRequest(std::move(url), std::nullopt, nullptr, nullptr));
}

std::unique_ptr<BundleRequest> BundleRequest::Cached(std::string url, CacheKey key,
                                                     engine::BundleCache& cache,
                                                     CacheWriter& writer) {
    return std::unique_ptr<BundleRequest>(
        new BundleRequest(std::move(url), std::move(key), &cache, &writer));
}

BundleRequest::BundleRequest(std::string url, std::optional<CacheKey> key,
                             engine::BundleCache* cache, CacheWriter* writer)
    : m_url(std::move(url)), m_key(std::move(key)), m_cache(cache), m_writer(writer) {}

BundleRequest::~BundleRequest() = default;

void BundleRequest::Send(engine::WebRequestPump* pump, const std::string& caFile) {
    if (m_key) {
        if (!engine::BundleCache::IsValidName(m_key->name)) {
            Fail("refused bundle name \"" + m_key->name + "\"");
            return;
        }
        if (m_cache->Has(m_key->name, m_key->hash)) {
            auto cached = m_cache->Open(m_key->name, m_key->hash);
            if (cached) {
                m_bundle = std::move(cached).value();
                m_fromCache = true;
                m_done = true;
                return;
            }
            // A damaged copy has been dropped by the cache; fetch it again.
        }
    }
    if (!IsHttpUrl(m_url)) {
        // Bundles shipped in the read-only data folder are read in place.
        auto bytes = engine::ReadFileBytes(LocalPath(m_url));
        if (!bytes) {
            Fail(bytes.error().message);
            return;
        }
        m_responseCode = 200;
        Accept(std::move(bytes).value());
        return;
    }
    if (!pump) {
        Fail("no transport for bundle requests");
        return;
    }
    m_request = engine::WebRequest::Get(m_url);
    if (!caFile.empty()) m_request->SetCaFile(caFile);
    if (m_key) {
        // Hashed and written to the cache on the workers as the bytes arrive, so that both are
        // done with the last byte; the file is named only once the hash is found right.
        m_hash = std::make_unique<engine::Sha256Stream>();
        if (auto file = m_cache->BeginStore(m_key->name, m_key->hash)) {
            m_file = std::move(file).value();
        } else {
            base::Log::Warning("bundle cache: " + file.error().message);  // stored at the end
        }
        m_follower =
            std::make_unique<base::BufferFollower>([this](std::span<const std::byte> bytes) {
                m_hash->Update(bytes);
                if (m_file) m_file->Append(bytes);
            });
    }
    m_request->SetBodyReceiver([this](std::span<const std::byte> piece, std::uint64_t announced) {
        Receive(piece, announced);
    });
    m_request->SetOnCompleted([this](engine::WebRequest& request) { OnCompleted(request); });
    if (auto sent = m_request->Send(*pump); !sent) Fail(sent.error().message);
}

void BundleRequest::Receive(std::span<const std::byte> piece, std::uint64_t announced) {
    if (m_body.empty() && announced > 0) m_body.reserve(engine::WebRequest::RoomFor(announced));
    // The workers read the bytes in place: they may move only once they are through them.
    if (m_follower && m_body.size() + piece.size() > m_body.capacity()) m_follower->CatchUp();
    m_body.insert(m_body.end(), piece.begin(), piece.end());
    if (m_follower) m_follower->Follow(m_body);
}

void BundleRequest::OnCompleted(engine::WebRequest& request) {
    m_responseCode = request.responseCode();
    if (request.outcome() != engine::WebRequest::Outcome::Success) {
        Fail(request.error().empty() ? "HTTP " + std::to_string(m_responseCode) : request.error());
        return;
    }
    std::optional<std::string> hash;
    if (m_follower) {
        m_follower->CatchUp();
        hash = engine::ContentHashOfDigest(m_hash->Finish());
    }
    Accept(std::exchange(m_body, {}), std::move(hash));
}

void BundleRequest::Accept(engine::Bytes bytes, std::optional<std::string> hash) {
    if (m_key) {
        // Bytes whose hash differs from the manifest's (a damaged or stale answer) never reach
        // the cache or the game.
        const std::string actual = hash ? *std::move(hash) : engine::ContentHash(bytes);
        if (actual != m_key->hash) {
            Fail("content hash " + actual + " differs from the manifest's " + m_key->hash);
            return;
        }
    }
    // One buffer for the bundle and its cache write.
    auto shared = std::make_shared<const engine::Bytes>(std::move(bytes));
    std::unique_ptr<engine::Bundle> bundle;
    if (!m_key || m_keep == Keep::Bundle) {
        auto opened = engine::Bundle::FromShared(shared, m_url);
        if (!opened) {
            Fail(opened.error().message);
            return;
        }
        bundle = std::move(opened).value();
    }
    if (m_key) Store(std::move(shared));
    m_bundle = std::move(bundle);
    m_done = true;
}

void BundleRequest::Store(std::shared_ptr<const engine::Bytes> bytes) {
    m_follower.reset();
    if (!m_file) {
        m_writer->Store(*m_cache, m_key->name, m_key->hash, std::move(bytes));
        return;
    }
    // Written as it arrived: only its name is left to give.
    if (auto stored = m_cache->CommitStore(m_key->name, m_key->hash, *m_file); !stored) {
        base::Log::Warning("bundle cache: " + m_key->name +
                           " not stored: " + stored.error().message);
    }
    m_file.reset();
}

void BundleRequest::Fail(std::string error) {
    // Nothing half-written stays in the cache.
    m_follower.reset();
    m_file.reset();
    m_error = error.empty() ? "the bundle did not arrive" : std::move(error);
    m_bundle.reset();
    m_done = true;
}

float BundleRequest::downloadProgress() const {
    if (m_done) return 1.0f;
    return m_request ? m_request->downloadProgress() : 0.0f;
}

}  // namespace game
