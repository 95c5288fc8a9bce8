#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundleMapData.h"

namespace game {

// Which out-game bundle holds each asset path, and every bundle's size in bytes, filled from
// "AssetBundleMap.json". Keys are exact and case-sensitive; when the file lists a key twice the
// first entry wins.
class AssetBundleMap {
public:
    // The map file as read, lists in file order.
    using JSonBridge = engine::AssetBundleMapData;

    // Clears both maps and refills them in list order.
    void ConvertJsonToDictionary(const JSonBridge& bridge);

    // The bundle holding `assetPath`; nothing when the map does not list it.
    std::optional<std::string> GetAssetBundleName(std::string_view assetPath) const;
    // Bytes of a bundle, 0 when unlisted. The name is reduced to its file name without
    // extension first ("dir/chara_zaz.bundle" → "chara_zaz").
    std::int32_t GetAssetBundleSize(std::string_view assetBundleName) const;
    std::int64_t GetDownloadAssetBundleSizeInByte() const;
    // Mebibytes: the byte total × 2^-20.
    float GetDownloadAssetBundleSizeInMB() const;

    // Both ignore a key already present.
    void AddAssetPathReverseLookupMap(std::string path, std::string bundle);
    void AddAssetBundleSizeMap(std::string bundle, std::int32_t size);
    void ClearAssetPathReverseLookupMap() { m_assetPathReverseLookupMap.clear(); }
    void ClearAssetBundleSizeMap() { m_assetBundleSizeMap.clear(); }

    size_t assetPathCount() const { return m_assetPathReverseLookupMap.size(); }
    size_t bundleSizeCount() const { return m_assetBundleSizeMap.size(); }

    // "dir/name.ext" → "name".
    static std::string BareName(std::string_view assetBundleName);

private:
    std::map<std::string, std::string, std::less<>> m_assetPathReverseLookupMap;
    std::map<std::string, std::int32_t, std::less<>> m_assetBundleSizeMap;
};

}  // namespace game
