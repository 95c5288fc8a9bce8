/*
 * Turns the JSON text of a bundle layout into a BundleLayout, stopping at the first problem with
 * an error. Parse works in a fixed order because later checks use earlier results: bundle names
 * are compared with buildTarget, and assets are resolved by SourceOf through the roots already
 * read. Dependencies come last within a set, when its names are all known.
 */
#include "bundle-builder/BundleLayout.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/Json.h"
#include "base/JsonReader.h"

namespace bundlebuilder {

using base::Error;
using base::Json;

namespace {

Error Bad(std::string_view where, const std::string& what) {
    return Error::Make(Error::Code::BadData, std::string(where) + ": " + what);
}

// Accepts 1 to 100 characters. Uppercase is refused, so two accepted names cannot differ by case
// alone.
bool IsBundleName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

// One path segment of 1 to 64 characters: "1.0.2" passes, while "a/b" fails on the slash and ".."
// on its leading dot.
bool IsPlainSegment(std::string_view text) {
    if (text.empty() || text.size() > 64 || text.front() == '.') return false;
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

// No empty, "." or ".." segment, no backslash: the path cannot leave the content folder.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The `<=` gives a trailing slash its own empty segment: for "a/" the second round starts at
    // 2, the size, and the path is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// `owner` names the bundle in the message, for example "OutGame/menu".
base::Result<std::vector<std::string>> Strings(const Json& object, std::string_view key,
                                               std::string_view where, const std::string& owner) {
    base::JsonReader fields(object);
    std::vector<std::string> values;
    fields.Read(key, values);
    if (!fields.ok()) return Bad(where, owner + ": " + *fields.problem());
    return values;
}

}  // namespace

// Parse also uses these names as keys under "sets", so they must match the spellings it accepts
// there.
const char* BundleLayout::SetName(Set set) {
    switch (set) {
        case Set::OutGame:
            return "OutGame";
        case Set::InGame:
            return "InGame";
        case Set::Num:
            break;
    }
    return "?";
}

base::Result<BundleLayout> BundleLayout::Parse(std::string_view text, std::string_view where) {
    auto parsed = base::ParseJson(text, where);
    if (!parsed) return parsed.error();
    const Json& json = *parsed;
    if (!json.is_object()) return Bad(where, "the layout is not a JSON object");

    BundleLayout layout;
    // An absent version or buildTarget leaves the layout's default in place; one that is present
    // must be a string that passes IsPlainSegment.
    if (json.contains("version")) {
        auto version = base::JsonReader::Find<std::string>(json, "version");
        if (!version || !IsPlainSegment(*version)) return Bad(where, "bad version");
        layout.version = *version;
    }
    if (json.contains("buildTarget")) {
        auto target = base::JsonReader::Find<std::string>(json, "buildTarget");
        if (!target || !IsPlainSegment(*target)) return Bad(where, "bad buildTarget");
        layout.buildTarget = *target;
    }

    const auto roots = json.find("assetRoots");
    // At least one root is needed, because an asset under no root is refused further down.
    if (roots == json.end() || !roots->is_object() || roots->empty()) {
        return Bad(where, "assetRoots must map asset path prefixes to content folders");
    }
    for (const auto& [prefix, folder] : roots->items()) {
        if (!folder.is_string()) return Bad(where, "assetRoots." + prefix + " is not a folder");
        std::string contentFolder = folder.get<std::string>();
        // The closing '/' is required, then cut off for the check, since IsSafeRelativePath
        // refuses a trailing slash. It makes prefixes end at a folder boundary: "Assets/UI/" does
        // not match "Assets/UIOld/a.png".
        if (prefix.empty() || prefix.back() != '/' ||
            !IsSafeRelativePath(prefix.substr(0, prefix.size() - 1)) || contentFolder.empty() ||
            contentFolder.back() != '/' ||
            !IsSafeRelativePath(contentFolder.substr(0, contentFolder.size() - 1))) {
            return Bad(where, "assetRoots." + prefix +
                                  ": prefix and folder must be relative paths ending in '/'");
        }
        layout.assetRoots.emplace_back(prefix, std::move(contentFolder));
    }

    const auto sets = json.find("sets");
    if (sets == json.end() || !sets->is_object()) return Bad(where, "sets is not an object");
    // Unknown sets are refused here because the loop below looks up only the known names and would
    // silently skip a misspelt one.
    for (const auto& [setName, bundles] : sets->items()) {
        if (setName != "OutGame" && setName != "InGame") {
            return Bad(where, "unknown set " + setName + " (OutGame or InGame)");
        }
        if (!bundles.is_array()) return Bad(where, "set " + setName + " is not a list");
    }

    // Names must be unique across both sets, whereas dependencies may only refer to namesInSet,
    // the names of their own set.
    std::set<std::string> allNames;
    // Follows the enum's order, not the file's, and uses it as the index into layout.sets. A set
    // absent from the file stays empty.
    for (int s = 0; s < static_cast<int>(Set::Num); ++s) {
        const std::string setName = SetName(static_cast<Set>(s));
        const auto bundles = sets->find(setName);
        if (bundles == sets->end()) continue;
        std::set<std::string> namesInSet;
        for (const auto& item : *bundles) {
            auto name = base::JsonReader::Find<std::string>(item, "name");
            if (!name || !IsBundleName(*name)) {
                return Bad(where, setName +
                                      ": bundle without a valid name (lowercase letters, "
                                      "digits, '_' and '-')");
            }
            // The manifest takes the build target's name in lowercase: with "Android", a bundle
            // called "android" is refused.
            std::string lowerTarget;
            for (char c : layout.buildTarget) lowerTarget += static_cast<char>(std::tolower(c));
            if (*name == lowerTarget) {
                return Bad(where, setName + ": the name " + *name + " is the manifest's");
            }
            if (!allNames.insert(*name).second) {
                return Bad(where, setName + ": bundle name " + *name + " used twice");
            }
            namesInSet.insert(*name);
            BundleSpec spec;
            spec.name = *name;
            auto assets = Strings(item, "assets", where, setName + "/" + *name);
            if (!assets) return assets.error();
            spec.assets = std::move(assets).value();
            if (spec.assets.empty()) return Bad(where, setName + "/" + *name + ": no assets");
            for (const auto& asset : spec.assets) {
                if (!IsSafeRelativePath(asset)) {
                    return Bad(where, setName + "/" + *name + ": bad asset path " + asset);
                }
                if (layout.SourceOf(asset).empty()) {
                    return Bad(where, setName + "/" + *name + ": asset " + asset +
                                          " is under no asset root");
                }
                const size_t slash = asset.rfind('/');
                if (asset.find_first_of("*?[") < slash) {
                    return Bad(where, setName + "/" + *name +
                                          ": wildcards are allowed in the "
                                          "last segment only: " +
                                          asset);
                }
            }
            auto dependencies = Strings(item, "dependencies", where, setName + "/" + *name);
            if (!dependencies) return dependencies.error();
            spec.dependencies = std::move(dependencies).value();
            layout.sets[s].push_back(std::move(spec));
        }
        // A second pass, so that a bundle may depend on one listed after it.
        for (const auto& spec : layout.sets[s]) {
            for (const auto& dependency : spec.dependencies) {
                if (!namesInSet.count(dependency)) {
                    return Bad(where, setName + "/" + spec.name + " depends on " + dependency +
                                          ", which is not a bundle of " + setName);
                }
            }
        }
    }
    return layout;
}

// The longest matching prefix wins, whatever the order of the roots. With "Assets/" mapped to
// "common/" and "Assets/UI/" to "ui/", "Assets/UI/x.png" gives "ui/x.png". A path equal to a
// prefix names no asset and does not match; an empty result means that no root applies.
std::string BundleLayout::SourceOf(std::string_view assetPath) const {
    const std::pair<std::string, std::string>* best = nullptr;
    for (const auto& root : assetRoots) {
        if (assetPath.size() > root.first.size() && assetPath.starts_with(root.first) &&
            (best == nullptr || root.first.size() > best->first.size())) {
            best = &root;
        }
    }
    if (best == nullptr) return {};
    return best->second + std::string(assetPath.substr(best->first.size()));
}

}  // namespace bundlebuilder
