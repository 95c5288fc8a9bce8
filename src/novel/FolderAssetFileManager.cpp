/*
 * Maps asset paths to files and reads them whole. Load and Exists check the path first and only
 * then let Resolve choose between a manifest's bundle folder and the root folder, so Resolve
 * relies on a path that has already passed.
 */
#include "novel/FolderAssetFileManager.h"

#include <fstream>
#include <sstream>

namespace novel {

using base::Error;

bool AssetFileManager::IsSafePath(std::string_view path) {
    // A leading '/' must go because joining an absolute path to the root would replace the root.
    // Backslashes and colons can act as separators or drive marks on Windows.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash produce one last empty part, so "a/" is refused like "a//b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

FolderAssetFileManager::FolderAssetFileManager(std::filesystem::path root)
    : m_root(std::move(root)) {}

void FolderAssetFileManager::AddManifest(const ContentManifest& manifest,
                                         const std::string& storageRoot) {
    m_sources.push_back({manifest, storageRoot});
}

std::filesystem::path FolderAssetFileManager::Resolve(std::string_view path) const {
    const std::string key(path);
    // Searches backwards, so the manifest added last wins. A bundle name that fails the path check
    // is skipped, and older manifests or the root answer instead.
    for (auto source = m_sources.rbegin(); source != m_sources.rend(); ++source) {
        const auto found = source->manifest.bundleOfAsset.find(key);
        if (found != source->manifest.bundleOfAsset.end() && IsSafePath(found->second)) {
            // Returned without looking at the disk: a listed asset missing from its bundle gives
            // NotFound, even if the root has a copy.
            return source->storageRoot / found->second / key;
        }
    }
    return m_root / key;
}

base::Result<std::string> FolderAssetFileManager::Load(std::string_view path) {
    if (!IsSafePath(path)) {
        return Error::Make(Error::Code::InvalidArgument,
                           "refused asset path '" + std::string(path) + "'");
    }
    const std::filesystem::path file = Resolve(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Error::Make(Error::Code::NotFound, "no asset '" + std::string(path) + "'");
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    // A file that could not be opened ends here as an error instead of passing for an empty asset.
    if (!stream && !stream.eof()) {
        return Error::Make(Error::Code::IoError,
                           "could not read asset '" + std::string(path) + "'");
    }
    return bytes.str();
}

bool FolderAssetFileManager::Exists(std::string_view path) const {
    if (!IsSafePath(path)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(path), error);
}

}  // namespace novel
