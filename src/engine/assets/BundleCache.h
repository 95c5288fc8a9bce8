#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/PartialFile.h"

namespace engine {

// Downloaded bundles on disk, one file per name and content hash:
// <root>/bundles/<name>/<hash>. A name holds one current hash; storing a new hash removes the
// older copies. Every open checks the file against its hash, so a damaged copy is never used.
//
// Names are single path segments of letters, digits, '.', '_' and '-' (not starting with '.');
// hashes are 32 lowercase hex characters. Anything else is refused, so names from a manifest
// cannot reach outside the cache folder.
class BundleCache {
public:
    // `root` is the application's cache folder; the bundles go in its "bundles" subfolder.
    explicit BundleCache(std::filesystem::path root);

    // $XDG_CACHE_HOME/tobirune, else $HOME/.cache/tobirune, else ./.cache/tobirune.
    static std::filesystem::path DefaultRoot();
    static bool IsValidName(std::string_view name);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path PathOf(std::string_view name, std::string_view hash) const;

    // A file for that name and hash exists (its contents are checked only by Open).
    bool Has(std::string_view name, std::string_view hash) const;

    // Stores `bytes` under name and hash, atomically, then removes the name's other hashes.
    // BadData when the bytes do not have that hash (nothing is stored); InvalidArgument for a
    // bad name or hash; IoError when the disk refuses.
    base::Status Store(std::string_view name, std::string_view hash,
                       std::span<const std::byte> bytes);
    // The same for bytes the caller has already checked against `hash` (a download hashed as
    // it arrived), so they are not hashed a second time. Open checks the file regardless.
    base::Status StoreVerified(std::string_view name, std::string_view hash,
                               std::span<const std::byte> bytes);

    // Begins storing a bundle as it arrives: its bytes go to a file that takes the name and
    // hash only through CommitStore(), once the caller has checked them against the hash.
    // Dropping the file uncommitted leaves nothing. InvalidArgument for a bad name or hash.
    base::Result<std::unique_ptr<PartialFile>> BeginStore(std::string_view name,
                                                          std::string_view hash);
    // Names the file begun by BeginStore(name, hash), then removes the name's other hashes.
    base::Status CommitStore(std::string_view name, std::string_view hash, PartialFile& file);

    // The cached bundle, checked against its hash. NotFound when it is not cached. A file whose
    // bytes do not match, or that is not a readable archive, is deleted, logged as a warning and
    // reported as BadData, so the caller fetches it again.
    base::Result<std::unique_ptr<Bundle>> Open(std::string_view name, std::string_view hash);

    // Removes every cached version of `name` except `keepHash` (none when it is empty).
    base::Status RemoveOtherVersions(std::string_view name, std::string_view keepHash);

    // Removes every cached bundle.
    base::Status Clear();

    // Bytes of all cached files.
    std::uint64_t TotalSize() const;

private:
    base::Status CheckKey(std::string_view name, std::string_view hash) const;

    std::filesystem::path m_folder;
};

}  // namespace engine
