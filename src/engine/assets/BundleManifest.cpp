/*
 * Builds, parses, writes and queries a list of bundles with their hashes and dependencies. Make
 * takes direct dependencies and computes the recursive lists with a depth-first walk, while
 * FromJson takes both lists as given and checks them against the listed names and against each
 * other. FromBundle fetches and parses the JSON text, then hands over to FromJson. ToJson writes
 * the same keys that FromJson reads. Entries keep the order of the input throughout, and lookups
 * by name go through Find.
 */
#include "engine/assets/BundleManifest.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "base/JsonReader.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ContentHash.h"

namespace engine {

namespace {

// `where` tells the source of the JSON and leads the message, as in "test: bundles is not a list".
base::Error Bad(std::string_view where, const std::string& what) {
    return base::Error::Make(base::Error::Code::BadData, std::string(where) + ": " + what);
}

base::Result<std::vector<std::string>> ReadNames(const base::Json& object, std::string_view key,
                                                 std::string_view where,
                                                 const std::string& bundle) {
    base::JsonReader fields(object);
    std::vector<std::string> names;
    fields.Read(key, names);
    // The reader keeps its problem instead of returning it, so ok() has to be asked before the
    // names are used. problem() is dereferenced only once ok() has said no.
    if (!fields.ok()) return Bad(where, "bundle " + bundle + ": " + *fields.problem());
    return names;
}

// Depth-first, dependencies before dependants; `path` holds the bundles being visited to find
// cycles.
base::Status Visit(const std::string& name,
                   const std::map<std::string, const BundleManifest::Entry*>& byName,
                   std::vector<std::string>& path, std::set<std::string>& done,
                   std::vector<std::string>& order) {
    // A bundle shared by two dependants is reached twice but listed once, at its first visit.
    if (done.count(name)) return base::Ok();
    // A name still on the path is waiting for its own dependencies, so meeting it again means a
    // cycle. Without this check the recursion would not end.
    if (std::find(path.begin(), path.end(), name) != path.end()) {
        std::string cycle;
        // The message starts at the repeated name and leaves out the way to it: a path of x, a, b
        // that meets a again gives "a -> b -> a".
        for (auto it = std::find(path.begin(), path.end(), name); it != path.end(); ++it) {
            cycle += *it + " -> ";
        }
        return base::Error::Make(base::Error::Code::BadData, "dependency cycle: " + cycle + name);
    }
    path.push_back(name);
    // at() throws for a name the map lacks, so the caller must have checked every dependency
    // beforehand, as Make does.
    for (const auto& dependency : byName.at(name)->dependencies) {
        auto status = Visit(dependency, byName, path, done, order);
        if (!status) return status;
    }
    // The name joins `order` only after all its dependencies have, which puts it behind them. On
    // an error the path is left as it is, because Make then gives up the whole walk.
    path.pop_back();
    done.insert(name);
    order.push_back(name);
    return base::Ok();
}

}  // namespace

// Values passed in allDependencies are ignored and overwritten with the computed lists.
base::Result<BundleManifest> BundleManifest::Make(std::vector<Entry> entries) {
    // The map points into `entries`, so that vector must not be resized or moved from until the
    // walks are over.
    std::map<std::string, const Entry*> byName;
    for (const auto& entry : entries) {
        if (!byName.emplace(entry.name, &entry).second) {
            return base::Error::Make(base::Error::Code::BadData,
                                     "bundle " + entry.name + " listed twice");
        }
    }
    // Runs after the map is complete, so that an entry may depend on one listed later.
    for (const auto& entry : entries) {
        for (const auto& dependency : entry.dependencies) {
            if (!byName.count(dependency)) {
                return base::Error::Make(
                    base::Error::Code::BadData,
                    "bundle " + entry.name + " depends on unknown bundle " + dependency);
            }
        }
    }
    // The walks still read the entries through the map, so the results wait here, each at the
    // index of its entry.
    std::vector<std::vector<std::string>> closures;
    for (const auto& entry : entries) {
        std::vector<std::string> path;
        std::set<std::string> done;
        std::vector<std::string> order;
        // Path, done and order start empty for each entry, so each list stands alone. For chara
        // needing ui and common, with ui needing common, the walk gives common, ui, chara, and
        // dropping the last leaves common, ui.
        auto status = Visit(entry.name, byName, path, done, order);
        if (!status) return status.error();
        order.pop_back();  // the bundle itself comes last
        closures.push_back(std::move(order));
    }
    BundleManifest manifest;
    manifest.m_entries = std::move(entries);
    for (size_t i = 0; i < manifest.m_entries.size(); ++i) {
        manifest.m_entries[i].allDependencies = std::move(closures[i]);
    }
    return manifest;
}

base::Result<BundleManifest> BundleManifest::FromJson(const base::Json& json,
                                                      std::string_view where) {
    if (!json.is_object()) return Bad(where, "manifest is not an object");
    const auto bundles = json.find("bundles");
    // A missing list counts as an empty manifest, not as an error.
    if (bundles == json.end()) return BundleManifest{};
    if (!bundles->is_array()) return Bad(where, "bundles is not a list");

    BundleManifest manifest;
    std::set<std::string> seen;
    for (size_t i = 0; i < bundles->size(); ++i) {
        const base::Json& item = (*bundles)[i];
        const auto name = base::JsonReader::Find<std::string>(item, "name");
        // An empty name is treated like a missing one. The message gives the position, counted
        // from 0, as there is no name to show.
        if (!name || name->empty()) {
            return Bad(where, "bundle " + std::to_string(i) + " has no name");
        }
        if (!seen.insert(*name).second) return Bad(where, "bundle " + *name + " listed twice");
        const auto hash = base::JsonReader::Find<std::string>(item, "hash");
        if (!hash || !IsContentHash(*hash)) {
            return Bad(where, "bundle " + *name + " has no valid hash");
        }
        auto dependencies = ReadNames(item, "dependencies", where, *name);
        if (!dependencies) return dependencies.error();
        auto allDependencies = ReadNames(item, "allDependencies", where, *name);
        if (!allDependencies) return allDependencies.error();
        manifest.m_entries.push_back(Entry{*name, *hash, std::move(dependencies).value(),
                                           std::move(allDependencies).value()});
    }
    // Needs a second pass: `seen` holds every name only now, and a bundle may be listed before the
    // ones it depends on.
    for (const auto& entry : manifest.m_entries) {
        for (const auto* list : {&entry.dependencies, &entry.allDependencies}) {
            for (const auto& dependency : *list) {
                if (dependency == entry.name || !seen.count(dependency)) {
                    return Bad(where,
                               "bundle " + entry.name + " has a bad dependency " + dependency);
                }
            }
        }
        // Every direct dependency is also one of all dependencies.
        for (const auto& dependency : entry.dependencies) {
            if (std::find(entry.allDependencies.begin(), entry.allDependencies.end(), dependency) ==
                entry.allDependencies.end()) {
                return Bad(where,
                           "bundle " + entry.name + " lacks " + dependency + " in allDependencies");
            }
        }
    }
    return manifest;
}

base::Result<BundleManifest> BundleManifest::FromBundle(const Bundle& bundle) {
    // A read error is passed on unchanged, so a bundle without this entry can be told from one
    // whose manifest is malformed.
    auto bytes = bundle.Read(EntryName);
    if (!bytes) return bytes.error();
    const std::string where = bundle.where() + ":" + std::string(EntryName);
    // The view borrows `bytes` without copying, so `bytes` has to stay alive while the text is
    // parsed.
    auto json = base::ParseJson(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), where);
    if (!json) return json.error();
    return FromJson(*json, where);
}

base::Json BundleManifest::ToJson() const {
    base::Json bundles = base::Json::array();
    for (const auto& entry : m_entries) {
        base::Json item = base::Json::object();
        item["name"] = entry.name;
        item["hash"] = entry.hash;
        item["dependencies"] = entry.dependencies;
        item["allDependencies"] = entry.allDependencies;
        bundles.push_back(std::move(item));
    }
    base::Json json = base::Json::object();
    json["bundles"] = std::move(bundles);
    return json;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries) names.push_back(entry.name);
    return names;
}

// Searches linearly and compares exactly. The pointer refers into m_entries, so it is valid only
// while this manifest lives and is not assigned to. Null means the name is not listed.
const BundleManifest::Entry* BundleManifest::Find(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::optional<std::string> BundleManifest::GetAssetBundleHash(std::string_view name) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) return std::nullopt;
    return entry->hash;
}

// An unlisted bundle gives the same empty list as one without dependencies; Find tells the two
// apart.
std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? std::vector<std::string>{} : entry->dependencies;
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? std::vector<std::string>{} : entry->allDependencies;
}

}  // namespace engine
