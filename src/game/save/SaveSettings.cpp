/*
 * Turns the JSON text of the save settings into a checked SaveSettings value. LoadFile reads a
 * file and hands its text to Parse, which fills a fresh object member by member and leaves the
 * final check of folder, prefix, category range and keys to Validate. The first problem reported
 * ends the parse, and the half-filled object is dropped with it. Settings built in code skip
 * Parse, so Validate also stands on its own.
 */
#include "game/save/SaveSettings.h"

#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/JsonReader.h"
#include "engine/core/Application.h"
#include "game/External/CryptUtil.h"

namespace game {
namespace {

using base::Error;
using base::Json;

Error Bad(std::string_view where, const std::string& problem) {
    return Error::Make(Error::Code::BadData, std::string(where) + ": " + problem);
}

// A category named by `key`; an absent or empty name keeps `out`.
base::Status ReadType(base::JsonReader& fields, const char* key, SaveDataType& out,
                      std::string_view where) {
    std::string name;
    fields.Read(key, name);
    if (name.empty()) return base::Ok();
    // "None" and "Num" are not in the name table, so a settings file that uses them is refused
    // like a misspelt category.
    auto type = SaveDataTypeFromName(name);
    if (!type) return Bad(where, std::string("\"") + key + "\" is not a category: " + name);
    out = *type;
    return base::Ok();
}

template <typename Record>
base::Status ReadDefault(const Json& defaults, const char* category, Record& out,
                         std::string_view where) {
    auto found = defaults.find(category);
    if (found == defaults.end()) return base::Ok();
    auto record = Record::FromJson(*found);
    if (!record)
        return Bad(where, std::string("defaults.") + category + ": " + record.error().message);
    // The record is replaced whole, and not before FromJson has succeeded; a member the JSON
    // leaves out has the value FromJson gives it, not one that stood in out before.
    out = std::move(record).value();
    return base::Ok();
}

bool IsSafeFolder(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/') return false;
    size_t start = 0;
    // Compares whole segments with "..": "Save/../../x" yields "Save", then ".." and is refused,
    // while "a..b" passes. The bound is <= because a path ending in '/' leaves start equal to the
    // size, where substr still gives an empty segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

base::Result<SaveSettings> SaveSettings::Parse(std::string_view text, std::string_view where) {
    auto parsed = base::ParseJson(text, where);
    if (!parsed) return parsed.error();
    const Json& json = *parsed;
    if (!json.is_object()) return Bad(where, "the settings must be a JSON object");

    SaveSettings settings;
    base::JsonReader fields(json, std::string(where));
    fields.Read("filePath", settings.filePath);
    fields.Read("fileName", settings.fileName);
    fields.Read("novelKey", settings.novelKey);
    // The braced list is evaluated left to right, so fields.status() is taken after both ReadType
    // calls have read through fields. The loop then reports the first failure in that order.
    for (auto status : {ReadType(fields, "saveDataFirstType", settings.saveDataFirstType, where),
                        ReadType(fields, "saveDataLastType", settings.saveDataLastType, where),
                        fields.status()}) {
        if (!status) return status.error();
    }
    if (auto keys = json.find("cryptKeys"); keys != json.end()) {
        // The size must match before the loop below, which indexes the JSON list by the positions
        // of cryptKeys.
        if (!keys->is_array() || keys->size() != settings.cryptKeys.size()) {
            return Bad(where, "\"cryptKeys\" must be a list of ten strings, one per category");
        }
        for (size_t i = 0; i < settings.cryptKeys.size(); ++i) {
            const Json& key = (*keys)[i];
            if (!key.is_string()) {
                return Bad(where, "cryptKeys[" + std::to_string(i) + "] must be a string");
            }
            settings.cryptKeys[i] = key.get<std::string>();
        }
    }

    if (auto defaults = json.find("defaults"); defaults != json.end()) {
        if (!defaults->is_object()) return Bad(where, "\"defaults\" must be an object");
        for (auto status : {ReadDefault(*defaults, "User", settings.defaultUserData, where),
                            ReadDefault(*defaults, "Name", settings.defaultNameData, where),
                            ReadDefault(*defaults, "Story", settings.defaultStoryData, where),
                            ReadDefault(*defaults, "Unlock", settings.defaultUnlockData, where),
                            ReadDefault(*defaults, "Config", settings.defaultConfigData, where)}) {
            if (!status) return status.error();
        }
    }
    if (auto status = settings.Validate(where); !status) return status.error();
    return settings;
}

base::Status SaveSettings::Validate(std::string_view where) const {
    if (!IsSafeFolder(filePath)) {
        return Bad(where, "\"filePath\" must be a folder inside the data folder");
    }
    if (fileName.find('/') != std::string::npos) {
        return Bad(where, "\"fileName\" must not hold '/'");
    }
    // Equal ends are allowed and give a range of one category.
    if (!IsSaveDataCategory(saveDataFirstType) || !IsSaveDataCategory(saveDataLastType) ||
        saveDataFirstType > saveDataLastType) {
        return Bad(where, "\"saveDataFirstType\" comes after \"saveDataLastType\"");
    }
    if (!External::CryptUtil::IsValidKey(novelKey)) {
        return Bad(where, "\"novelKey\" must be 16 ASCII characters, it has " +
                              std::to_string(novelKey.size()));
    }
    for (size_t i = 0; i < cryptKeys.size(); ++i) {
        const std::string& key = cryptKeys[i];
        // The exemption for an empty key holds for the category keys; novelKey above has none.
        if (!key.empty() && !External::CryptUtil::IsValidKey(key)) {
            return Bad(where, "cryptKeys[" + std::to_string(i) + "] (" +
                                  std::string(SaveDataTypeName(SaveDataType(i))) +
                                  ") must be empty or 16 ASCII characters, it has " +
                                  std::to_string(key.size()));
        }
    }
    return base::Ok();
}

base::Result<SaveSettings> SaveSettings::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error::Make(Error::Code::NotFound, path + " cannot be opened");
    std::ostringstream text;
    // An empty file gives empty text, which is left for ParseJson to judge.
    text << file.rdbuf();
    // The path doubles as the name used in error messages.
    return Parse(text.str(), path);
}

std::string SaveSettings::DefaultPath() {
    return engine::Application::streamingAssetsPath() + "/config/save.json";
}

}  // namespace game
