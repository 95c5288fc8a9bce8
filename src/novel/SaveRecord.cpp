/*
 * Turns a game in progress into one JSON object and back. Both directions share the same key names
 * and two-way text codes such as "bg" and "character", so a change to one has to be matched in the
 * other. Reading rejects a wrong version, an unusable position or a malformed list entry with
 * BadData, while a missing section or optional field takes a default. Small helpers convert
 * positions and parameter values; the position helpers serve both the current row and the call
 * stack.
 */
#include "novel/SaveRecord.h"

#include "base/JsonReader.h"

namespace novel {

using base::Error;
using base::Json;

namespace {

// The file is written only when there is no label, because a label is enough to find the place. A
// labelled position therefore comes back with an empty file: label "start", file "a.tsv", offset 3
// is stored as label and offset alone.
Json PositionJson(const SavedPosition& position) {
    Json json = Json::object();
    json["label"] = position.label;
    if (position.label.empty()) json["file"] = position.file;
    json["offset"] = position.offset;
    return json;
}

// Label and file may be absent and become empty, but the offset is required; without one there is
// no position.
std::optional<SavedPosition> PositionFromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    SavedPosition position;
    position.label = base::JsonReader::Find<std::string>(json, "label").value_or("");
    position.file = base::JsonReader::Find<std::string>(json, "file").value_or("");
    const auto offset = base::JsonReader::Find<std::int64_t>(json, "offset");
    // The range is tested on the 64-bit number before the cast below, so the cast always fits an
    // int. An offset of 3000000000 is refused here instead of turning into some other row.
    if (!offset || *offset < 0 || *offset > 100'000'000) return std::nullopt;
    position.offset = static_cast<int>(*offset);
    return position;
}

// No type tag is stored: the JSON kind itself tells ValueFromJson which type to rebuild. Types
// other than the three listed are written as text and come back as a string value.
Json ValueJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::Int:
            return value.asInt();
        case Value::Type::Float:
            return value.asFloat();
        case Value::Type::Bool:
            return value.asBool();
        default:
            return value.ToText();
    }
}

// Null, arrays and objects give nothing, which FromJson turns into a failed load.
std::optional<Value> ValueFromJson(const Json& json) {
    if (json.is_boolean()) return Value(json.get<bool>());
    // Whole numbers are kept apart from fractions so that an Int parameter holding 3 does not
    // return as a Float.
    if (json.is_number_integer()) {
        const auto whole = base::JsonReader::As<std::int64_t>(json);
        if (!whole) return std::nullopt;
        return Value(*whole);
    }
    if (json.is_number_float()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    return std::nullopt;
}

float FloatOr(const Json& json, const char* key, float fallback) {
    return static_cast<float>(base::JsonReader::Find<double>(json, key).value_or(fallback));
}

}  // namespace

Json SaveRecord::ToJson() const {
    Json json = Json::object();
    json["version"] = CurrentVersion;
    json["position"] = PositionJson(position);
    // Creating the array first makes an empty stack appear as [], since the loop alone would then
    // add no key. The other lists do the same.
    json["callStack"] = Json::array();
    for (const auto& entry : callStack) json["callStack"].push_back(PositionJson(entry));
    json["parameters"] = Json::object();
    // Parameters are keyed by name, so if a name occurred twice in the list, only its last value
    // would be kept.
    for (const auto& [name, value] : parameters) json["parameters"][name] = ValueJson(value);
    json["layers"] = Json::array();
    for (const auto& layer : layers) {
        Json object = Json::object();
        object["name"] = layer.name;
        object["layer"] = layer.layer == GraphicObject::Layer::Background ? "bg" : "character";
        object["pattern"] = layer.pattern;
        object["x"] = layer.x;
        object["y"] = layer.y;
        object["alpha"] = layer.alpha;
        object["dimmed"] = layer.isDimmed;
        json["layers"].push_back(std::move(object));
    }
    json["music"] = music;
    json["ambience"] = ambience;
    json["messageWindow"] = isMessageWindowShown;
    Json page = Json::object();
    page["open"] = isPageOpen;
    page["text"] = pageText;
    // The reader takes the presence of these keys as the sign of a speaker. One with two empty
    // names still writes both keys, and so stays distinct from no speaker.
    if (pageSpeaker) {
        page["character"] = pageSpeaker->characterName;
        page["name"] = pageSpeaker->nameText;
    }
    json["page"] = std::move(page);
    json["selections"] = Json::array();
    for (const auto& selection : selections) {
        Json object = Json::object();
        object["kind"] = selection.kind == Selection::Kind::Sprite ? "sprite" : "text";
        object["text"] = selection.text;
        object["label"] = selection.label;
        object["sprite"] = selection.spriteName;
        object["x"] = selection.x;
        object["y"] = selection.y;
        json["selections"].push_back(std::move(object));
    }
    return json;
}

// The first bad part ends the load with its reason, so a caller gets a complete record or an
// error, not a half-filled one.
base::Result<SaveRecord> SaveRecord::FromJson(const Json& json) {
    const auto bad = [](const std::string& why) {
        return Error::Make(Error::Code::BadData, "saved game: " + why);
    };
    if (!json.is_object()) return bad("not an object");
    const auto version = base::JsonReader::Find<std::int64_t>(json, "version");
    // With CurrentVersion at 1 only version 1 passes: a missing version or 0 stops here, and 2
    // stops at the next test.
    if (!version || *version < 1) return bad("no version");
    if (*version > CurrentVersion) return bad("written by a newer version");

    SaveRecord record;
    // Position is the one section that must exist, since without it there is no row to run again.
    const auto position = json.find("position");
    if (position == json.end()) return bad("no position");
    const auto parsed = PositionFromJson(*position);
    if (!parsed) return bad("bad position");
    record.position = *parsed;

    // A missing stack counts as empty, but a bad entry fails the load, because dropping it would
    // leave the stack one level short.
    if (const auto stack = json.find("callStack"); stack != json.end() && stack->is_array()) {
        for (const auto& entry : *stack) {
            const auto saved = PositionFromJson(entry);
            if (!saved) return bad("bad call stack");
            record.callStack.push_back(*saved);
        }
    }
    if (const auto parameters = json.find("parameters");
        parameters != json.end() && parameters->is_object()) {
        for (const auto& [name, value] : parameters->items()) {
            const auto parsedValue = ValueFromJson(value);
            if (!parsedValue) return bad("bad value of parameter '" + name + "'");
            record.parameters.emplace_back(name, *parsedValue);
        }
    }
    if (const auto layers = json.find("layers"); layers != json.end() && layers->is_array()) {
        for (const auto& entry : *layers) {
            if (!entry.is_object()) return bad("bad layer");
            GraphicObject object;
            object.name = base::JsonReader::Find<std::string>(entry, "name").value_or("");
            // The name is the only field a layer must have; the rest fall back to defaults.
            if (object.name.empty()) return bad("layer without a name");
            object.layer = base::JsonReader::Find<std::string>(entry, "layer").value_or("") == "bg"
                               ? GraphicObject::Layer::Background
                               : GraphicObject::Layer::Character;
            object.pattern = base::JsonReader::Find<std::string>(entry, "pattern").value_or("");
            object.x = FloatOr(entry, "x", 0.5f);
            object.y = FloatOr(entry, "y", 0.0f);
            object.alpha = FloatOr(entry, "alpha", 1.0f);
            object.isDimmed = base::JsonReader::Find<bool>(entry, "dimmed").value_or(false);
            record.layers.push_back(std::move(object));
        }
    }
    record.music = base::JsonReader::Find<std::string>(json, "music").value_or("");
    record.ambience = base::JsonReader::Find<std::string>(json, "ambience").value_or("");
    record.isMessageWindowShown =
        base::JsonReader::Find<bool>(json, "messageWindow").value_or(true);
    if (const auto page = json.find("page"); page != json.end() && page->is_object()) {
        record.isPageOpen = base::JsonReader::Find<bool>(*page, "open").value_or(false);
        record.pageText = base::JsonReader::Find<std::string>(*page, "text").value_or("");
        const auto character = base::JsonReader::Find<std::string>(*page, "character");
        const auto name = base::JsonReader::Find<std::string>(*page, "name");
        // Either key is enough to make a speaker, and the absent half becomes empty.
        if (character || name)
            record.pageSpeaker = Speaker{character.value_or(""), name.value_or("")};
    }
    if (const auto selections = json.find("selections");
        selections != json.end() && selections->is_array()) {
        for (const auto& entry : *selections) {
            if (!entry.is_object()) return bad("bad selection");
            Selection selection;
            // Anything but "sprite", a missing kind included, is read as a text choice.
            selection.kind =
                base::JsonReader::Find<std::string>(entry, "kind").value_or("") == "sprite"
                    ? Selection::Kind::Sprite
                    : Selection::Kind::Text;
            selection.text = base::JsonReader::Find<std::string>(entry, "text").value_or("");
            selection.label = base::JsonReader::Find<std::string>(entry, "label").value_or("");
            selection.spriteName =
                base::JsonReader::Find<std::string>(entry, "sprite").value_or("");
            selection.x = FloatOr(entry, "x", 0.5f);
            selection.y = FloatOr(entry, "y", 0.5f);
            record.selections.push_back(std::move(selection));
        }
    }
    return record;
}

}  // namespace novel
