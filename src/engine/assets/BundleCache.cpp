/*
 * Keeps bundles on disk at a path made of name and content hash, and checks both parts before
 * touching the disk. Whole buffers go in through Store or StoreVerified, while a bundle arriving
 * in pieces goes through BeginStore and then CommitStore; both routes end in RemoveOtherVersions.
 * Open rereads and rehashes the file each time and deletes one that fails, so the caller can fetch
 * it again. The only state in memory is the folder path, so the answers come from the disk itself.
 */
#include "engine/assets/BundleCache.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/FileBytes.h"

namespace engine {

namespace fs = std::filesystem;

BundleCache::BundleCache(fs::path root) : m_folder(std::move(root) / "bundles") {}

fs::path BundleCache::DefaultRoot() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // A relative or empty XDG_CACHE_HOME is ignored, as the XDG convention requires an absolute
    // path, and HOME is tried next.
    if (cacheHome != nullptr && cacheHome[0] == '/') return fs::path(cacheHome) / "tobirune";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".cache" / "tobirune";
    return fs::path(".cache") / "tobirune";
}

bool BundleCache::IsValidName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden names. A name of 200
    // characters passes and one of 201 does not.
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        // The ranges are spelled out so that the result does not depend on the locale, as
        // std::isalnum would. Both slash characters fall outside them, so a valid name is a single
        // path segment.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The shared gate for methods taking a name and a hash. The name is checked first, so when both
// are bad the error speaks of the name.
base::Status BundleCache::CheckKey(std::string_view name, std::string_view hash) const {
    if (!IsValidName(name)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "bundle cache: bad bundle name \"" + std::string(name) + "\"");
    }
    if (!IsContentHash(hash)) {
        return base::Error::Make(
            base::Error::Code::InvalidArgument,
            "bundle cache: bad hash \"" + std::string(hash) + "\" for " + std::string(name));
    }
    return base::Ok();
}

// Only joins the parts without checking them; the methods that use the result for disk access call
// CheckKey first.
fs::path BundleCache::PathOf(std::string_view name, std::string_view hash) const {
    return m_folder / std::string(name) / std::string(hash);
}

bool BundleCache::Has(std::string_view name, std::string_view hash) const {
    if (!CheckKey(name, hash)) return false;
    // With an error_code the query does not throw, and a file that cannot be examined counts as
    // absent.
    std::error_code ec;
    return fs::is_regular_file(PathOf(name, hash), ec);
}

base::Status BundleCache::Store(std::string_view name, std::string_view hash,
                                std::span<const std::byte> bytes) {
    if (auto status = CheckKey(name, hash); !status) return status;
    // Hashing comes before any write, so mismatched bytes neither create a file nor displace the
    // version already cached.
    const std::string actual = ContentHash(bytes);
    if (actual != hash) {
        return base::Error::Make(base::Error::Code::BadData,
                                 "bundle " + std::string(name) + ": received bytes have hash " +
                                     actual + ", expected " + std::string(hash));
    }
    return StoreVerified(name, hash, bytes);
}

base::Status BundleCache::StoreVerified(std::string_view name, std::string_view hash,
                                        std::span<const std::byte> bytes) {
    if (auto status = CheckKey(name, hash); !status) return status;
    // Not synced: every open checks the file against its hash, so a copy torn by a crash is
    // dropped and fetched again, and the download does not wait on the disk.
    if (auto status = WriteFileAtomically(PathOf(name, hash), bytes, Durability::Cached); !status)
        return status;
    // Older versions go only after the new file is in place, so a failed write leaves them usable.
    // An error from this step therefore means that cleanup failed, while the new bundle is already
    // stored.
    return RemoveOtherVersions(name, hash);
}

base::Result<std::unique_ptr<PartialFile>> BundleCache::BeginStore(std::string_view name,
                                                                   std::string_view hash) {
    if (auto status = CheckKey(name, hash); !status) return status.error();
    return PartialFile::Create(PathOf(name, hash));
}

base::Status BundleCache::CommitStore(std::string_view name, std::string_view hash,
                                      PartialFile& file) {
    if (auto status = CheckKey(name, hash); !status) return status;
    // Guards against committing a file begun for another key, which would then remove the wrong
    // versions. The caller must have verified the contents, since no hash is computed here.
    if (file.path() != PathOf(name, hash)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "bundle cache: " + file.path().string() + " is not the file of " +
                                     std::string(name) + " " + std::string(hash));
    }
    if (auto status = file.Commit(); !status) return status;
    return RemoveOtherVersions(name, hash);
}

base::Result<std::unique_ptr<Bundle>> BundleCache::Open(std::string_view name,
                                                        std::string_view hash) {
    if (auto status = CheckKey(name, hash); !status) return status.error();
    const fs::path path = PathOf(name, hash);
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        // Only the absent case gets its own message; other read errors pass through unchanged and
        // the file is left alone.
        if (bytes.error().code == base::Error::Code::NotFound) {
            return base::Error::Make(
                base::Error::Code::NotFound,
                "bundle " + std::string(name) + " " + std::string(hash) + " is not cached");
        }
        return bytes.error();
    }
    std::string problem;
    // The hash is compared before the archive is parsed, so damaged bytes do not reach libzip.
    if (ContentHash(*bytes) != hash) {
        problem = "does not match its hash";
    } else {
        auto bundle = Bundle::FromBytes(std::move(bytes).value(), path.string());
        if (bundle) return bundle;
        problem = "is not a readable archive";
    }
    std::error_code ec;
    // A failed removal is ignored: the caller gets BadData either way, and a file left behind is
    // checked again at the next open.
    fs::remove(path, ec);
    const std::string message = "Cached bundle " + std::string(name) + " " + std::string(hash) +
                                " " + problem + "; removed it";
    base::Log::Warning(message);
    return base::Error::Make(base::Error::Code::BadData, message);
}

base::Status BundleCache::RemoveOtherVersions(std::string_view name, std::string_view keepHash) {
    // Only the name is checked, because an empty keepHash is a valid request to remove all
    // versions.
    if (!IsValidName(name)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "bundle cache: bad bundle name \"" + std::string(name) + "\"");
    }
    const fs::path folder = m_folder / std::string(name);
    std::error_code ec;
    // A name that was never cached has no folder, which counts as success.
    if (!fs::is_directory(folder, ec)) return base::Ok();
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        // Compares the whole file name, so anything in the folder not named exactly keepHash is
        // removed, including subfolders.
        if (item.path().filename() == keepHash) continue;
        std::error_code removeError;
        fs::remove_all(item.path(), removeError);
        if (removeError) {
            return base::Error::Make(
                base::Error::Code::IoError,
                "cannot remove " + item.path().string() + ": " + removeError.message());
        }
    }
    if (ec) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot list " + folder.string() + ": " + ec.message());
    }
    // With nothing kept the folder should be empty, so it goes too; failing to remove it is not
    // reported.
    if (keepHash.empty()) fs::remove(folder, ec);
    return base::Ok();
}

base::Status BundleCache::Clear() {
    std::error_code ec;
    // Removes the "bundles" folder itself but leaves the root. A missing folder is not an error
    // for remove_all, so clearing twice succeeds.
    fs::remove_all(m_folder, ec);
    if (ec) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot clear " + m_folder.string() + ": " + ec.message());
    }
    return base::Ok();
}

std::uint64_t BundleCache::TotalSize() const {
    std::uint64_t total = 0;
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec)) return 0;
    for (auto it = fs::recursive_directory_iterator(m_folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from `ec` so that one file that cannot be read is skipped without ending the
        // walk. An error in the walk itself does end it, and the sum so far is returned.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

}  // namespace engine
