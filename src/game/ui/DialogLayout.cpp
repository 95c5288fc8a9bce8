/*
 * Turns a JSON layout file into the styles and element lists that dialogs are built from. Load
 * reads the file and calls Parse, which takes the styles first and then each dialog, stopping at
 * the first error with a message that says where it lies. Afterwards the lookups by name answer
 * with a default style or a built-in spec for anything the layout doesn't define. Fallback gives a
 * layout that works without a file, relying on those same built-in specs.
 */
#include "game/ui/DialogLayout.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/JsonReader.h"
#include "engine/core/Application.h"

namespace game {
namespace {

using Json = base::Json;
using Element = DialogLayout::Element;

// The place is built up by the callers as they go deeper, so a message reads like "<path>: dialog
// Ok Title: negative size".
base::Error Bad(const std::string& where, const std::string& why) {
    return base::Error::Make(base::Error::Code::BadData, where + ": " + why);
}

// Reads an optional colour member into `out`; false on a malformed one.
bool ReadColor(const Json& object, const char* key, engine::Color& out) {
    // An absent key counts as success and leaves `out` as it was, which is how the defaults of the
    // structs survive.
    if (!object.contains(key)) return true;
    const auto text = base::JsonReader::Find<std::string>(object, key);
    if (!text) return false;
    const auto color = ParseColor(*text);
    if (!color) return false;
    // Written only after the whole text has parsed, so a malformed colour leaves the old value.
    out = *color;
    return true;
}

// Reports nothing, unlike ReadColor: when Find gives no number, `out` keeps its value. Callers
// that need a range check it themselves afterwards.
void ReadNumber(const Json& object, const char* key, float& out) {
    if (const auto value = base::JsonReader::Find<double>(object, key))
        out = static_cast<float>(*value);
}

std::optional<engine::ui::Text::Alignment> ParseAlignment(const std::string& name) {
    using A = engine::ui::Text::Alignment;
    // Names must match exactly, including case; another spelling gives no value, which
    // ParseTextStyle turns into an error.
    static const std::map<std::string, A> names = {
        {"UpperLeft", A::UpperLeft},       {"UpperCenter", A::UpperCenter},
        {"UpperRight", A::UpperRight},     {"MiddleLeft", A::MiddleLeft},
        {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},       {"LowerCenter", A::LowerCenter},
        {"LowerRight", A::LowerRight}};
    const auto found = names.find(name);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

// Starts from the defaults of TextStyle and overwrites only the members the JSON gives, so an
// empty object is a valid style.
base::Result<DialogLayout::TextStyle> ParseTextStyle(const Json& json, const std::string& at) {
    if (!json.is_object()) return Bad(at, "a text style must be an object");
    DialogLayout::TextStyle style;
    ReadNumber(json, "size", style.size);
    ReadNumber(json, "lineSpacing", style.lineSpacing);
    if (!ReadColor(json, "color", style.color)) return Bad(at, "bad colour");
    if (const auto align = base::JsonReader::Find<std::string>(json, "align")) {
        const auto parsed = ParseAlignment(*align);
        if (!parsed) return Bad(at, "unknown alignment " + *align);
        style.align = *parsed;
    }
    // Checked after reading, on the value that will be used; a size of 0 is refused as well as a
    // negative one.
    if (style.size <= 0) return Bad(at, "the size must be positive");
    return style;
}

// Reads one element. The type, the name and the rect are required; the other members fall back to
// defaults when Find gives nothing.
base::Result<Element> ParseElement(const Json& json, const std::string& at) {
    if (!json.is_object()) return Bad(at, "an element must be an object");
    static const std::map<std::string, Element::Type> types = {{"text", Element::Type::Text},
                                                               {"image", Element::Type::Image},
                                                               {"warning", Element::Type::Warning},
                                                               {"button", Element::Type::Button},
                                                               {"input", Element::Type::Input}};
    Element element;
    const auto type = base::JsonReader::Find<std::string>(json, "type");
    // With unknown types turned away here, the `at` lookup below can't throw.
    if (!type || !types.count(*type)) return Bad(at, "unknown element type");
    element.type = types.at(*type);
    const auto name = base::JsonReader::Find<std::string>(json, "name");
    if (!name || name->empty() || name->find('/') != std::string::npos) {
        return Bad(at, "an element needs a name without '/'");
    }
    element.name = *name;
    // From here on errors can name the element, which is why the name is checked before the rest.
    const std::string here = at + " " + element.name;
    // Null stands for an absent rect, so the next check handles absent, not an array and wrong
    // length together.
    const Json* rect = json.contains("rect") ? &json["rect"] : nullptr;
    if (!rect || !rect->is_array() || rect->size() != 4) {
        return Bad(here, "rect must be [x, y, width, height]");
    }
    // All four entries are checked before any is converted to float.
    for (const auto& value : *rect) {
        if (!value.is_number()) return Bad(here, "rect must hold numbers");
    }
    element.rect = {(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                    (*rect)[3].get<float>()};
    // A width or height of 0 is allowed, and x and y may be negative.
    if (element.rect.width < 0 || element.rect.height < 0) return Bad(here, "negative size");
    // The style name isn't looked up here. A name that no style has is no parse error; textStyle
    // and buttonStyle answer it with their defaults.
    element.style = base::JsonReader::Find<std::string>(json, "style").value_or("");
    // A button's caption comes from "label" and any other element's from "text", but both end up
    // in the same member.
    element.text = base::JsonReader::Find<std::string>(
                       json, element.type == Element::Type::Button ? "label" : "text")
                       .value_or("");
    element.key = base::JsonReader::Find<std::string>(json, "key").value_or("");
    element.labelName = base::JsonReader::Find<std::string>(json, "labelName").value_or("Label");
    element.placeholder = base::JsonReader::Find<std::string>(json, "placeholder").value_or("");
    element.content = base::JsonReader::Find<std::string>(json, "content").value_or("standard");
    element.limit = base::JsonReader::Find<int>(json, "limit").value_or(0);
    if (element.limit < 0) return Bad(here, "negative limit");
    ReadNumber(json, "radius", element.radius);
    if (!ReadColor(json, "color", element.color)) return Bad(here, "bad colour");
    return element;
}

// The size is optional and keeps its default when absent, while the elements array is required,
// though it may be empty. One bad element fails the dialog, and through Parse the whole layout.
base::Result<DialogLayout::DialogSpec> ParseDialog(const Json& json, const std::string& at) {
    if (!json.is_object()) return Bad(at, "a dialog must be an object");
    DialogLayout::DialogSpec spec;
    if (json.contains("size")) {
        const Json& size = json["size"];
        // The order matters: the array and its length are checked before its entries are indexed.
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
            return Bad(at, "size must be [width, height]");
        }
        spec.size = {size[0].get<float>(), size[1].get<float>()};
    }
    if (!json.contains("elements") || !json["elements"].is_array()) {
        return Bad(at, "elements must be an array");
    }
    for (const auto& entry : json["elements"]) {
        auto element = ParseElement(entry, at);
        if (!element) return element.error();
        // The elements keep their order from the file.
        spec.elements.push_back(std::move(*element));
    }
    return spec;
}

// Gives no value on success and the first error otherwise. An error can leave `layout` partly
// filled, which does no harm in Parse, since it returns the error and drops the layout. Every
// section is optional.
std::optional<base::Error> ParseStyles(const Json& json, const std::string& where,
                                       DialogLayout& layout) {
    if (json.contains("frame")) {
        const Json& frame = json["frame"];
        const std::string at = where + ": frame";
        // A frame of the wrong type is an error, as with textStyles and buttonStyles. The nested
        // shadow and border, and the warning, input and indicator sections, are passed over when
        // they aren't objects.
        if (!frame.is_object()) return Bad(at, "must be an object");
        DialogLayout::Frame& f = layout.frame;
        if (!ReadColor(frame, "dim", f.dim) || !ReadColor(frame, "panel", f.panel)) {
            return Bad(at, "bad colour");
        }
        ReadNumber(frame, "radius", f.radius);
        if (frame.contains("shadow") && frame["shadow"].is_object()) {
            const Json& shadow = frame["shadow"];
            if (!ReadColor(shadow, "color", f.shadow)) return Bad(at, "bad shadow colour");
            ReadNumber(shadow, "alpha", f.shadowAlpha);
            // The count goes through a float so that ReadNumber can fill it, starting from the
            // default so an absent key changes nothing. It is then cut to a whole number and held
            // within 0 to 32: 4.9 becomes 4 and 50 becomes 32.
            float layers = static_cast<float>(f.shadowLayers);
            ReadNumber(shadow, "layers", layers);
            f.shadowLayers = std::clamp(static_cast<int>(layers), 0, 32);
            ReadNumber(shadow, "spread", f.shadowSpread);
            ReadNumber(shadow, "offsetY", f.shadowOffsetY);
        }
        if (frame.contains("border") && frame["border"].is_object()) {
            if (!ReadColor(frame["border"], "color", f.border)) return Bad(at, "bad border");
            ReadNumber(frame["border"], "width", f.borderWidth);
        }
    }
    if (json.contains("textStyles")) {
        if (!json["textStyles"].is_object()) return Bad(where, "textStyles must be an object");
        // Only the names in the file end up in the map; the styles of Fallback aren't mixed in.
        for (const auto& [name, value] : json["textStyles"].items()) {
            auto style = ParseTextStyle(value, where + ": text style " + name);
            if (!style) return style.error();
            layout.textStyles[name] = *style;
        }
    }
    if (json.contains("buttonStyles")) {
        if (!json["buttonStyles"].is_object()) return Bad(where, "buttonStyles must be an object");
        for (const auto& [name, value] : json["buttonStyles"].items()) {
            const std::string at = where + ": button style " + name;
            if (!value.is_object()) return Bad(at, "must be an object");
            // A fresh style for each entry, so what an entry leaves out comes from the defaults
            // and not from the entry before it.
            DialogLayout::ButtonStyle style;
            if (!ReadColor(value, "color", style.color) || !ReadColor(value, "edge", style.edge)) {
                return Bad(at, "bad colour");
            }
            if (value.contains("label")) {
                auto label = ParseTextStyle(value["label"], at + " label");
                if (!label) return label.error();
                style.label = *label;
            }
            layout.buttonStyles[name] = style;
        }
    }
    if (json.contains("warning") && json["warning"].is_object()) {
        const Json& w = json["warning"];
        if (!ReadColor(w, "box", layout.warning.box) ||
            !ReadColor(w, "mark", layout.warning.mark) ||
            !ReadColor(w, "glyph", layout.warning.glyph)) {
            return Bad(where + ": warning", "bad colour");
        }
    }
    if (json.contains("input") && json["input"].is_object()) {
        const Json& i = json["input"];
        if (!ReadColor(i, "frame", layout.input.frame) ||
            !ReadColor(i, "fill", layout.input.fill)) {
            return Bad(where + ": input", "bad colour");
        }
        ReadNumber(i, "radius", layout.input.radius);
    }
    if (json.contains("indicator") && json["indicator"].is_object()) {
        const Json& i = json["indicator"];
        DialogLayout::Indicator& ind = layout.indicator;
        if (!ReadColor(i, "dim", ind.dim) || !ReadColor(i, "plate", ind.plate) ||
            !ReadColor(i, "dot", ind.dot)) {
            return Bad(where + ": indicator", "bad colour");
        }
        ReadNumber(i, "plateSize", ind.plateSize);
        ReadNumber(i, "plateRadius", ind.plateRadius);
        // Handled like the shadow layers, but with a lower limit of 1, so the indicator has at
        // least one dot: 0 becomes 1 and 40 becomes 36.
        float dots = static_cast<float>(ind.dots);
        ReadNumber(i, "dots", dots);
        ind.dots = std::clamp(static_cast<int>(dots), 1, 36);
        ReadNumber(i, "ringRadius", ind.ringRadius);
        ReadNumber(i, "dotSize", ind.dotSize);
        ReadNumber(i, "rotSpeed", ind.rotSpeed);
    }
    return std::nullopt;
}

// Builds an element in code. The label name and content set here are the same defaults
// ParseElement uses, so change them together to keep built-in and parsed elements alike.
Element Make(Element::Type type, std::string name, engine::Rect rect, std::string style = "",
             std::string text = "") {
    Element element;
    element.type = type;
    element.name = std::move(name);
    element.rect = rect;
    element.style = std::move(style);
    element.text = std::move(text);
    element.labelName = "Label";
    element.content = "standard";
    return element;
}

// The plain spec of a kind: title and message above, the kind's fields in the middle, its
// buttons below.
DialogLayout::DialogSpec FallbackSpec(const std::string& kind) {
    using T = Element::Type;
    DialogLayout::DialogSpec spec;
    spec.size = {1040.0f, 640.0f};
    // Refers to the vector itself and not to its items, so it stays valid while push_back makes
    // the vector grow.
    auto& e = spec.elements;
    e.push_back(Make(T::Text, "Title", {0, 240, 920, 76}, "title"));
    if (kind != "WebView" && kind != "InputName") {
        e.push_back(Make(T::Text, "Message", {0, 110, 900, 150}, "message"));
    }
    // Buttons share one row and a width of 390, so a pair at x -225 and 225 has a gap of 450 - 390
    // = 60 between them.
    const auto button = [&](std::string name, float x, std::string style, std::string label) {
        e.push_back(Make(T::Button, std::move(name), {x, -235, 390, 100}, std::move(style),
                         std::move(label)));
    };
    if (kind == "NameChange") {
        e.push_back(Make(T::Text, "Caption", {0, 150, 760, 50}, "caption"));
        e.push_back(Make(T::Input, "InputField", {0, 60, 760, 96}));
        e.push_back(Make(T::Text, "Description", {0, -60, 900, 100}, "small"));
    } else if (kind == "UseOk") {
        e.push_back(Make(T::Text, "Have", {-240, -40, 260, 60}, "label", "所持数"));
        e.push_back(Make(T::Text, "Before", {40, -40, 160, 60}, "value"));
        e.push_back(Make(T::Text, "After", {250, -40, 160, 60}, "value"));
    } else if (kind == "UseTimeOk") {
        for (const char* row : {"Time", "Have"}) {
            // The row becomes a std::string because comparing two char pointers with == would
            // compare addresses. The row names also form the element names, such as "TimeBefore"
            // and "HaveAfter", with the Have row 100 lower.
            const float y = std::string(row) == "Time" ? 20.0f : -80.0f;
            e.push_back(Make(T::Text, std::string(row) + "Title", {-270, y, 260, 60}, "label"));
            e.push_back(Make(T::Text, std::string(row) + "Before", {30, y, 230, 60}, "value"));
            e.push_back(Make(T::Text, std::string(row) + "After", {300, y, 230, 60}, "value"));
        }
    } else if (kind == "InputName") {
        e.push_back(Make(T::Input, "HeroineName", {0, 110, 760, 92}));
        e.push_back(Make(T::Input, "UserName", {0, -20, 760, 92}));
    } else if (kind == "DataTransfer") {
        e.push_back(Make(T::Input, "UserId", {0, 20, 760, 88}));
        e.push_back(Make(T::Input, "Code", {0, -90, 760, 88}));
    } else if (kind == "WebView") {
        e.push_back(Make(T::Image, "ViewSize", {0, 0, 900, 380}));
    }
    if (kind != "WebView" && kind != "NameChange" && kind != "InputName") {
        e.push_back(Make(T::Warning, "WarningIcon", {0, -140, 900, 62}));
    }
    if (kind == "OkCancel" || kind == "DataTransfer" || kind == "PortraitOkCancel") {
        button("CancelButton", -225, "secondary", "キャンセル");
        button("OkButton", 225, "primary", "OK");
    } else if (kind == "TermOfService") {
        e.push_back(Make(T::Button, "ReadButton", {0, -130, 520, 80}, "link", "利用規約を読む"));
        // Replaces the label name that Make gave. It must directly follow the push_back, as back()
        // is whatever element was added last.
        e.back().labelName = "ReadTitle";
        button("DisagreeButton", -225, "secondary", "同意しない");
        button("AgreeButton", 225, "primary", "同意する");
    } else if (kind == "WebView") {
        button("CloseButton", 0, "secondary", "閉じる");
    } else {
        // Also the branch for a kind this function doesn't know, which thus gets a title, a
        // message, a warning and a single OK button.
        button("OkButton", 0, "primary",
               kind == "NameChange" || kind == "InputName" ? "決定" : "OK");
    }
    return spec;
}

}  // namespace

// Accepts "#rrggbb" and "#rrggbbaa" with digits in either case, and gives no value for anything
// else. The length is tested before the first character, so an empty text is refused without being
// indexed.
std::optional<engine::Color> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the value by four bits. At most eight digits get here, which exactly
        // fill the 32 bits, so nothing overflows.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Six digits carry no alpha, so full alpha is appended: "#5b3256" gives 0x5b3256, then
    // 0x5b3256ff.
    if (text.size() == 7) value = (value << 8) | 0xff;
    return engine::Color::FromHex(value);
}

// Checks and reads a whole layout. The dialogs object is required even though the styles are not,
// but it may be empty. The animator isn't read here; Load adds it.
base::Result<DialogLayout> DialogLayout::Parse(const base::Json& json, const std::string& where) {
    if (!json.is_object()) return Bad(where, "the layout is not a JSON object");
    DialogLayout layout;
    if (auto error = ParseStyles(json, where, layout)) return *error;
    if (!json.contains("dialogs") || !json["dialogs"].is_object()) {
        return Bad(where, "dialogs must be an object of kinds");
    }
    for (const auto& [kind, value] : json["dialogs"].items()) {
        auto spec = ParseDialog(value, where + ": dialog " + kind);
        if (!spec) return spec.error();
        layout.dialogs[kind] = std::move(*spec);
    }
    return layout;
}

// A file that can't be opened is NotFound; errors from the JSON, the layout or the animations are
// passed on as they come. There is no fallback at this level, so the caller decides what to use
// instead.
base::Result<DialogLayout> DialogLayout::Load(const std::string& relativePath) {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / relativePath;
    // Binary mode hands the parser the file's bytes without any newline conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return base::Error::Make(base::Error::Code::NotFound, "no dialog layout " + path.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = base::ParseJson(text.str(), path.string());
    if (!json) return json.error();
    auto layout = Parse(*json, path.string());
    if (!layout) return layout.error();
    // The path is taken from the streaming assets folder, not from the layout file's own folder.
    // Once a file is named, failing to load it fails the whole layout.
    if (const auto animations = base::JsonReader::Find<std::string>(*json, "animations")) {
        auto controller = engine::ui::AnimatorController::Load(
            (std::filesystem::path(engine::Application::streamingAssetsPath()) / *animations)
                .string());
        if (!controller) return controller.error();
        layout->animator = std::move(*controller);
    }
    return layout;
}

// Sets only some of the styles. Others that the built-in specs name, such as "primary", "value"
// and "caption", come from the defaults of ButtonStyle and TextStyle. The dialogs map stays empty,
// so every kind gets its built-in spec through dialog().
DialogLayout DialogLayout::Fallback() {
    DialogLayout layout;
    layout.textStyles["title"] = {48.0f, {0.36f, 0.2f, 0.34f, 1.0f}};
    layout.textStyles["message"] = {36.0f, {0.29f, 0.23f, 0.28f, 1.0f}};
    layout.textStyles["warning"] = {
        28.0f, {0.76f, 0.23f, 0.33f, 1.0f}, engine::ui::Text::Alignment::MiddleLeft};
    layout.buttonStyles["secondary"] = {{0.96f, 0.91f, 0.93f, 1.0f},
                                        {0.86f, 0.77f, 0.81f, 1.0f},
                                        {38.0f, {0.55f, 0.31f, 0.43f, 1.0f}}};
    return layout;
}

// Returns a copy, and a default style for an unknown name, so callers need no check.
DialogLayout::TextStyle DialogLayout::textStyle(const std::string& name) const {
    const auto found = textStyles.find(name);
    return found != textStyles.end() ? found->second : TextStyle{};
}

DialogLayout::ButtonStyle DialogLayout::buttonStyle(const std::string& name) const {
    const auto found = buttonStyles.find(name);
    return found != buttonStyles.end() ? found->second : ButtonStyle{};
}

// The fallback works kind by kind, so a loaded file may describe just some dialogs and leave the
// others to the built-in specs. A kind found in the file is used as it stands, without adding
// built-in elements.
DialogLayout::DialogSpec DialogLayout::dialog(const std::string& kind) const {
    const auto found = dialogs.find(kind);
    return found != dialogs.end() ? found->second : FallbackSpec(kind);
}

}  // namespace game
