/*
 * Reads a text table file into an ordered list of key and text pairs. Load takes the whole file
 * and passes it to Parse, which either accepts every entry or returns an error. Order and repeated
 * keys are kept as they stand; TextTable decides later which of them wins.
 */
#include "game/External/TextTableSerialize.h"

#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/JsonReader.h"

namespace External {

using base::Error;

base::Result<TextTableSerialize> TextTableSerialize::Parse(std::string_view text,
                                                           std::string_view where) {
    auto json = base::ParseJson(text, where);
    if (!json) return json.error();
    const auto tables = json->find("tables");
    if (!json->is_object() || tables == json->end() || !tables->is_array()) {
        return Error::Make(Error::Code::BadData, std::string(where) + ": no \"tables\" array");
    }
    TextTableSerialize result;
    for (size_t i = 0; i < tables->size(); ++i) {
        const auto& pair = (*tables)[i];
        const auto key = base::JsonReader::Find<std::string>(pair, "key");
        const auto value = base::JsonReader::Find<std::string>(pair, "value");
        // One bad entry rejects the whole asset. The index in the message counts from 0.
        if (!key || !value) {
            return Error::Make(Error::Code::BadData, std::string(where) + ": entry " +
                                                         std::to_string(i) +
                                                         " needs a string key and value");
        }
        result.tables.push_back({*key, *value});
    }
    return result;
}

base::Result<TextTableSerialize> TextTableSerialize::Load(const std::string& path) {
    // Binary mode passes the bytes to the parser unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error::Make(Error::Code::NotFound, path + ": can't be read");
    std::ostringstream content;
    content << file.rdbuf();
    // The path becomes `where`, so parse errors name the file.
    return Parse(content.str(), path);
}

}  // namespace External
