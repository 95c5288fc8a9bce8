#include "engine/assets/AssetBundleMapData.h"

#include <limits>

namespace engine {

namespace {

constexpr std::string_view PathListKey = "assetPathReverseLookupList";
constexpr std::string_view SizeListKey = "assetBundleSizeList";

Error Bad(std::string_view where, std::string_view list, size_t index, std::string_view what) {
    return Error::Make(Error::Code::BadData, std::string(where) + ": " + std::string(list) + "[" +
                                                 std::to_string(index) + "] " + std::string(what));
}

Result<const Json*> FindList(const Json& json, std::string_view key, std::string_view where) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return static_cast<const Json*>(nullptr);
    if (!it->is_array()) {
        return Error::Make(Error::Code::BadData,
                           std::string(where) + ": " + std::string(key) + " is not a list");
    }
    return &*it;
}

}  // namespace

Result<AssetBundleMapData> AssetBundleMapData::Parse(std::string_view text,
                                                     std::string_view where) {
    auto json = ParseJson(text, where);
    if (!json) return json.error();
    return FromJson(*json, where);
}

Result<AssetBundleMapData> AssetBundleMapData::FromJson(const Json& json, std::string_view where) {
    if (!json.is_object()) {
        return Error::Make(Error::Code::BadData, std::string(where) + ": not a JSON object");
    }
    AssetBundleMapData data;

    auto paths = FindList(json, PathListKey, where);
    if (!paths) return paths.error();
    if (*paths != nullptr) {
        for (size_t i = 0; i < (*paths)->size(); ++i) {
            const Json& item = (**paths)[i];
            const auto assetPath = JsonString(item, "assetPath");
            const auto bundle = JsonString(item, "assetBundleName");
            if (!assetPath || !bundle) {
                return Bad(where, PathListKey, i, "needs assetPath and assetBundleName strings");
            }
            data.assetPathReverseLookupList.push_back({*assetPath, *bundle});
        }
    }

    auto sizes = FindList(json, SizeListKey, where);
    if (!sizes) return sizes.error();
    if (*sizes != nullptr) {
        for (size_t i = 0; i < (*sizes)->size(); ++i) {
            const Json& item = (**sizes)[i];
            const auto bundle = JsonString(item, "assetBundleName");
            const auto size = JsonInteger(item, "assetBundleSize");
            if (!bundle || !size) {
                return Bad(where, SizeListKey, i,
                           "needs an assetBundleName string and an assetBundleSize integer");
            }
            if (*size < 0 || *size > std::numeric_limits<std::int32_t>::max()) {
                return Bad(where, SizeListKey, i, "has a size outside 0 to 2147483647");
            }
            data.assetBundleSizeList.push_back({*bundle, static_cast<std::int32_t>(*size)});
        }
    }
    return data;
}

Json AssetBundleMapData::ToJson() const {
    Json paths = Json::array();
    for (const auto& entry : assetPathReverseLookupList) {
        Json item = Json::object();
        item["assetPath"] = entry.assetPath;
        item["assetBundleName"] = entry.assetBundleName;
        paths.push_back(std::move(item));
    }
    Json sizes = Json::array();
    for (const auto& entry : assetBundleSizeList) {
        Json item = Json::object();
        item["assetBundleName"] = entry.assetBundleName;
        item["assetBundleSize"] = entry.assetBundleSize;
        sizes.push_back(std::move(item));
    }
    Json json = Json::object();
    json[std::string(PathListKey)] = std::move(paths);
    json[std::string(SizeListKey)] = std::move(sizes);
    return json;
}

std::string AssetBundleMapData::ToText() const {
    return ToJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
