#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"
#include "engine/core/Geometry.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Text.h"

namespace game {

// The dialog templates as content describes them (content/layout/dialogs.json): the frame,
// text and button styles, each kind's elements, the busy indicator's look and the dialogs'
// animation clips.
struct DialogLayout {
    struct TextStyle {
        float size = 36.0f;
        engine::Color color = engine::Color::Black();
        engine::ui::Text::Alignment align = engine::ui::Text::Alignment::MiddleCenter;
        float lineSpacing = 1.0f;
    };
    struct ButtonStyle {
        engine::Color color{0.85f, 0.38f, 0.5f, 1.0f};
        engine::Color edge{0.7f, 0.27f, 0.37f, 1.0f};
        TextStyle label{40.0f, engine::Color::White()};
    };
    // One element of a dialog panel. `rect` holds the centre (x, y, relative to the panel's
    // centre, y up) and the size.
    struct Element {
        enum class Type { Text, Image, Warning, Button, Input, Num };
        Type type = Type::Text;
        std::string name;
        engine::Rect rect;
        std::string style;
        std::string text;         // designed text, or a button's label
        std::string key;          // text table key of a localized label
        std::string labelName;    // a button's label object name ("Label" unless set)
        std::string placeholder;  // inputs
        std::string content;      // inputs: "standard" or "alphanumeric"
        int limit = 0;            // inputs: characters, 0 for none
        engine::Color color = engine::Color::White();
        float radius = 0.0f;
    };
    struct DialogSpec {
        engine::Vector2 size{1040.0f, 580.0f};
        std::vector<Element> elements;
    };
    struct Frame {
        engine::Color dim{0.1f, 0.06f, 0.13f, 0.63f};
        engine::Color panel{1.0f, 0.98f, 0.97f, 1.0f};
        float radius = 40.0f;
        engine::Color shadow{0.17f, 0.09f, 0.19f, 1.0f};
        float shadowAlpha = 0.05f;
        int shadowLayers = 7;
        float shadowSpread = 30.0f;
        float shadowOffsetY = -16.0f;
        engine::Color border{0.91f, 0.83f, 0.86f, 1.0f};
        float borderWidth = 3.0f;
    };
    struct Warning {
        engine::Color box{0.99f, 0.92f, 0.94f, 1.0f};
        engine::Color mark{0.84f, 0.27f, 0.37f, 1.0f};
        engine::Color glyph = engine::Color::White();
    };
    struct Input {
        engine::Color frame{0.89f, 0.8f, 0.84f, 1.0f};
        engine::Color fill = engine::Color::White();
        float radius = 20.0f;
    };
    struct Indicator {
        engine::Color dim{0.1f, 0.06f, 0.13f, 0.38f};
        engine::Color plate{1.0f, 0.98f, 0.97f, 0.94f};
        float plateSize = 200.0f;
        float plateRadius = 44.0f;
        engine::Color dot{0.85f, 0.38f, 0.5f, 1.0f};
        int dots = 10;
        float ringRadius = 52.0f;
        float dotSize = 20.0f;
        float rotSpeed = 360.0f;
    };

    Frame frame;
    Warning warning;
    Input input;
    Indicator indicator;
    std::map<std::string, TextStyle> textStyles;
    std::map<std::string, ButtonStyle> buttonStyles;
    std::map<std::string, DialogSpec> dialogs;
    // The open and close animation every dialog plays; null: dialogs appear and go at once.
    std::shared_ptr<const engine::ui::AnimatorController> animator;

    // Reads the layout from a file under the read-only data folder, and the animation file it
    // names. Fails, naming the file and the member, on malformed content.
    static base::Result<DialogLayout> Load(const std::string& relativePath);
    static base::Result<DialogLayout> Parse(const base::Json& json, const std::string& where);
    // A plain layout with every kind, for when the content cannot be read: the game still
    // shows its dialogs.
    static DialogLayout Fallback();

    // The style of that name, or the default one.
    TextStyle textStyle(const std::string& name) const;
    ButtonStyle buttonStyle(const std::string& name) const;
    // The kind's spec; the fallback's when content has none.
    DialogSpec dialog(const std::string& kind) const;
};

// "#RRGGBB" or "#RRGGBBAA"; nothing when malformed.
std::optional<engine::Color> ParseColor(const std::string& text);

}  // namespace game
