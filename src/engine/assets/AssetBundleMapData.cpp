/*
 * Converts the bundle map between JSON and the two lists of AssetBundleMapData. Parse turns text
 * into JSON and hands it to FromJson, which reads the path list, then the size list, and returns
 * at the first bad entry, so a caller gets the whole map or an error and never a partial map.
 * ToText goes the other way through ToJson, under the same two keys.
 */
#include "engine/assets/AssetBundleMapData.h"

#include "base/JsonReader.h"

#include <limits>

namespace engine {

namespace {

constexpr std::string_view PathListKey = "assetPathReverseLookupList";
constexpr std::string_view SizeListKey = "assetBundleSizeList";

// With where "map" and index 2 a message starts "map: assetBundleSizeList[2] "; the index counts
// from 0.
base::Error Bad(std::string_view where, std::string_view list, size_t index,
                std::string_view what) {
    return base::Error::Make(base::Error::Code::BadData,
                             std::string(where) + ": " + std::string(list) + "[" +
                                 std::to_string(index) + "] " + std::string(what));
}

// A successful result may still hold a null pointer, which means the key is absent or null; any
// other value that is not an array is an error. The pointer refers into json, so json must outlive
// it.
base::Result<const base::Json*> FindList(const base::Json& json, std::string_view key,
                                         std::string_view where) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return static_cast<const base::Json*>(nullptr);
    if (!it->is_array()) {
        return base::Error::Make(base::Error::Code::BadData,
                                 std::string(where) + ": " + std::string(key) + " is not a list");
    }
    return &*it;
}

}  // namespace

base::Result<AssetBundleMapData> AssetBundleMapData::Parse(std::string_view text,
                                                           std::string_view where) {
    auto json = base::ParseJson(text, where);
    if (!json) return json.error();
    return FromJson(*json, where);
}

base::Result<AssetBundleMapData> AssetBundleMapData::FromJson(const base::Json& json,
                                                              std::string_view where) {
    if (!json.is_object()) {
        return base::Error::Make(base::Error::Code::BadData,
                                 std::string(where) + ": not a JSON object");
    }
    AssetBundleMapData data;

    auto paths = FindList(json, PathListKey, where);
    if (!paths) return paths.error();
    // The test above asks whether the lookup failed, this one whether there is a list to read.
    if (*paths != nullptr) {
        for (size_t i = 0; i < (*paths)->size(); ++i) {
            const base::Json& item = (**paths)[i];
            const auto assetPath = base::JsonReader::Find<std::string>(item, "assetPath");
            const auto bundle = base::JsonReader::Find<std::string>(item, "assetBundleName");
            // An item that is not an object ends here too, since Find gives nothing for it. Empty
            // strings are accepted.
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
            const base::Json& item = (**sizes)[i];
            const auto bundle = base::JsonReader::Find<std::string>(item, "assetBundleName");
            // Read as 64 bits so that a size such as 3000000000 reaches the range check and gets
            // its message; read as 32 bits it would look like a missing integer.
            const auto size = base::JsonReader::Find<std::int64_t>(item, "assetBundleSize");
            if (!bundle || !size) {
                return Bad(where, SizeListKey, i,
                           "needs an assetBundleName string and an assetBundleSize integer");
            }
            if (*size < 0 || *size > std::numeric_limits<std::int32_t>::max()) {
                return Bad(where, SizeListKey, i, "has a size outside 0 to 2147483647");
            }
            // The range check above makes this narrowing lossless.
            data.assetBundleSizeList.push_back({*bundle, static_cast<std::int32_t>(*size)});
        }
    }
    return data;
}

base::Json AssetBundleMapData::ToJson() const {
    // Started as an array, so that an empty list is written as [] and not as null.
    base::Json paths = base::Json::array();
    for (const auto& entry : assetPathReverseLookupList) {
        base::Json item = base::Json::object();
        item["assetPath"] = entry.assetPath;
        item["assetBundleName"] = entry.assetBundleName;
        paths.push_back(std::move(item));
    }
    base::Json sizes = base::Json::array();
    for (const auto& entry : assetBundleSizeList) {
        base::Json item = base::Json::object();
        item["assetBundleName"] = entry.assetBundleName;
        item["assetBundleSize"] = entry.assetBundleSize;
        sizes.push_back(std::move(item));
    }
    base::Json json = base::Json::object();
    json[std::string(PathListKey)] = std::move(paths);
    json[std::string(SizeListKey)] = std::move(sizes);
    return json;
}

std::string AssetBundleMapData::ToText() const {
    // By default dump throws on a string that is not valid UTF-8. The replace handler writes
    // U+FFFD for the bad bytes instead, so such a name does not read back unchanged. The false
    // leaves non-ASCII characters unescaped.
    return ToJson().dump(2, ' ', false, base::Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
