/*
 * Answers which bundle holds an asset path and how many bytes a bundle takes, from two ordered
 * maps. A conversion empties both before refilling them through the Add methods, so nothing from
 * an earlier map file survives it. Totals are summed anew on each call, so they follow later
 * additions without a counter to keep in step.
 */
#include "game/bundles/AssetBundleMap.h"

namespace game {

void AssetBundleMap::ConvertJsonToDictionary(const JSonBridge& bridge) {
    ClearAssetPathReverseLookupMap();
    ClearAssetBundleSizeMap();
    for (const auto& entry : bridge.assetPathReverseLookupList) {
        AddAssetPathReverseLookupMap(entry.assetPath, entry.assetBundleName);
    }
    for (const auto& entry : bridge.assetBundleSizeList) {
        AddAssetBundleSizeMap(entry.assetBundleName, entry.assetBundleSize);
    }
}

std::optional<std::string> AssetBundleMap::GetAssetBundleName(std::string_view assetPath) const {
    const auto found = m_assetPathReverseLookupMap.find(assetPath);
    if (found == m_assetPathReverseLookupMap.end()) return std::nullopt;
    return found->second;
}

std::int32_t AssetBundleMap::GetAssetBundleSize(std::string_view assetBundleName) const {
    const auto found = m_assetBundleSizeMap.find(BareName(assetBundleName));
    return found == m_assetBundleSizeMap.end() ? 0 : found->second;
}

std::int64_t AssetBundleMap::GetDownloadAssetBundleSizeInByte() const {
    std::int64_t total = 0;
    // Added up in 64 bits, because several 32-bit sizes together can pass the range of one.
    for (const auto& [name, size] : m_assetBundleSizeMap) total += size;
    return total;
}

float AssetBundleMap::GetDownloadAssetBundleSizeInMB() const {
    return static_cast<float>(GetDownloadAssetBundleSizeInByte()) * 9.536743e-7f;
}

void AssetBundleMap::AddAssetPathReverseLookupMap(std::string path, std::string bundle) {
    m_assetPathReverseLookupMap.try_emplace(std::move(path), std::move(bundle));
}

void AssetBundleMap::AddAssetBundleSizeMap(std::string bundle, std::int32_t size) {
    m_assetBundleSizeMap.try_emplace(std::move(bundle), size);
}

std::string AssetBundleMap::BareName(std::string_view assetBundleName) {
    const size_t slash = assetBundleName.find_last_of("/\\");
    // Folders go first, so a dot in a folder name is not taken for the extension: "v1.0/common"
    // gives "common".
    if (slash != std::string_view::npos) assetBundleName.remove_prefix(slash + 1);
    const size_t dot = assetBundleName.rfind('.');
    // Cuts at the last dot only, so "a.b.c" gives "a.b"; a name whose only dot leads it, such as
    // ".cfg", stays whole.
    if (dot != std::string_view::npos && dot > 0) assetBundleName = assetBundleName.substr(0, dot);
    return std::string(assetBundleName);
}

}  // namespace game
