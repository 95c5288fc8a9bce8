/*
 * Reads the asset path table as a JSON array and compares each row's path, by exact text, with the
 * set of bundled paths.
 */
#include "bundle-builder/AssetPathCheck.h"

#include "base/Json.h"
#include "base/JsonReader.h"
#include "engine/assets/FileBytes.h"

namespace bundlebuilder {

std::vector<std::string> FindUnbundledAssetPaths(const std::filesystem::path& tableFile,
                                                 const std::set<std::string>& outGamePaths) {
    std::vector<std::string> lines;
    auto bytes = engine::ReadFileBytes(tableFile);
    if (!bytes) return lines;
    auto json = base::ParseJson(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        tableFile.string());
    if (!json || !json->is_array()) return lines;
    for (const auto& row : *json) {
        const auto assetPath = base::JsonReader::Find<std::string>(row, "assetPath");
        // A row without a path, or with an empty one, names no asset and so cannot be missing from
        // a bundle.
        if (!assetPath || assetPath->empty() || outGamePaths.count(*assetPath)) continue;
        // The "?" keeps a row without a key in the report.
        lines.push_back(base::JsonReader::Find<std::string>(row, "key").value_or("?") + ": " +
                        *assetPath);
    }
    return lines;
}

}  // namespace bundlebuilder
