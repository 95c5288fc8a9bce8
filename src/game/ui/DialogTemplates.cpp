/*
 * Builds dialogs as object trees from a DialogLayout. Build makes an inactive root, puts the
 * shared frame under it, adds the spec's elements to the panel in order, and then attaches the
 * dialog class of the kind. That class finds its buttons, texts and inputs by object name, so the
 * names in the content and the paths used here have to agree, and the elements have to exist
 * before the lookup. Make wraps Build as a template that a dialog manager can call later.
 */
#include "game/ui/DialogTemplates.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/External/TextTableManager.h"
#include "game/ui/DialogChangeName.h"
#include "game/ui/DialogDataTransfer.h"
#include "game/ui/DialogInputName.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogTermOfService.h"
#include "game/ui/DialogUseOk.h"
#include "game/ui/DialogUseTimeOk.h"
#include "game/ui/DialogWebView.h"
#include "game/ui/TextLocalizer.h"
#include "game/ui/WebViewManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;
using Element = DialogLayout::Element;

// The terms page of the page settings (one page for every phone system).
std::string TermsUrl() {
    // Without a manager the default settings supply the address, so the dialog can be built in a
    // scene that has none.
    if (WebViewManager::exists()) return WebViewManager::instance()->m_settings.termsUrl;
    return WebPageSettings{}.termsUrl;
}

// `raycast` decides whether the image catches clicks. Decorations pass false so that they do not
// take clicks meant for the button or field they belong to.
Image& AddImage(GameObject& object, engine::Color color, float radius, bool raycast) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(raycast);
    return image;
}

Text& AddText(GameObject& object, const DialogLayout::TextStyle& style, const std::string& text) {
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(style.size);
    label.SetColor(style.color);
    label.SetAlignment(style.align);
    label.SetLineSpacing(style.lineSpacing);
    label.SetText(text);
    return label;
}

void AddLocalizer(GameObject& object, const std::string& key) {
    // Without a key the designed text stays as it is.
    if (key.empty()) return;
    object.AddComponent<External::TextPlainLocalizer>().m_textTableKey = key;
}

void BuildText(const DialogLayout& layout, const Element& element, GameObject& panel) {
    GameObject& object = panel.CreateChild(element.name);
    DialogTemplates::Place(object, element.rect);
    AddText(object, layout.textStyle(element.style), element.text);
    AddLocalizer(object, element.key);
}

void BuildImage(const Element& element, GameObject& panel) {
    GameObject& object = panel.CreateChild(element.name);
    DialogTemplates::Place(object, element.rect);
    AddImage(object, element.color, element.radius, false);
}

// A pale callout with a round "!" mark on its left and the warning line beside it.
void BuildWarning(const DialogLayout& layout, const Element& element, GameObject& panel) {
    const float height = element.rect.height;
    const float width = element.rect.width;
    GameObject& box = panel.CreateChild(element.name);
    DialogTemplates::Place(box, element.rect);
    // A corner radius of half the height makes the ends of the box half circles.
    AddImage(box, layout.warning.box, height / 2, false);

    const float markSize = height * 0.62f;
    GameObject& mark = box.CreateChild("Mark");
    // Centres the mark in the square at the box's left end. For a box of 800 by 100 the mark is 62
    // wide and centred at -400 + 50 = -350, so it covers -381 to -319.
    DialogTemplates::Place(mark, {-width / 2 + height / 2, 0, markSize, markSize});
    AddImage(mark, layout.warning.mark, markSize / 2, false);
    GameObject& glyph = mark.CreateChild("Glyph");
    glyph.transform().SetFill();
    AddText(glyph, {markSize * 0.72f, layout.warning.glyph, Text::Alignment::MiddleCenter}, "!");

    // Build looks this object up as "WarningIcon/Warning", so the name has to stay.
    GameObject& line = box.CreateChild("Warning");
    const float left = height * 0.95f;
    // The line starts `left` units in from the box's left side and ends 24 before its right side.
    // For 800 by 100, `left` is 95, the centre 35.5 and the width 681, so it runs from -305 to 376
    // and clears the mark.
    DialogTemplates::Place(line, {left / 2 - 12, 0, width - left - 24, height});
    DialogLayout::TextStyle style =
        layout.textStyle(element.style.empty() ? "warning" : element.style);
    AddText(line, style, element.text);
}

void BuildButton(const DialogLayout& layout, const Element& element, GameObject& panel) {
    const DialogLayout::ButtonStyle style = layout.buttonStyle(element.style);
    const float radius = element.rect.height / 2;
    // A style whose edge has zero alpha gets no edge object at all.
    if (style.edge.a > 0) {
        // A deeper edge under the button makes it read as pressable.
        GameObject& edge = panel.CreateChild(element.name + "Edge");
        // Made before the button, so it is drawn behind it, and 6 units lower, so only a strip
        // shows below. It takes no clicks.
        DialogTemplates::Place(
            edge, {element.rect.x, element.rect.y - 6, element.rect.width, element.rect.height});
        AddImage(edge, style.edge, radius, false);
    }
    GameObject& object = panel.CreateChild(element.name);
    DialogTemplates::Place(object, element.rect);
    Image& image = AddImage(object, style.color, radius, true);
    auto& button = object.AddComponent<engine::ui::Button>();
    // The button tints or swaps this image as its state changes, and the image is also what
    // catches the click.
    button.SetTargetGraphic(&image);
    // A spec can name the label so that a dialog can find it, as the terms dialog does with
    // "ReadButton/ReadTitle".
    GameObject& label = object.CreateChild(element.labelName.empty() ? "Label" : element.labelName);
    label.transform().SetFill();
    AddText(label, style.label, element.text);
    AddLocalizer(label, element.key);
}

// "12文字までです" at the field's right end while typing runs into the limit, so that characters
// are never dropped without a word; it goes when the text is shorter again.
void AddLimitNote(const DialogLayout& layout, int limit, GameObject& object,
                  engine::ui::InputField& field) {
    GameObject& note = object.CreateChild("LimitNote");
    note.transform().SetFill();
    note.transform().SetSizeDelta({-40, 0});
    DialogLayout::TextStyle style = layout.textStyle("small");
    style.align = Text::Alignment::MiddleRight;
    // Formatted once, when the field is built, so the words keep the text table's wording of that
    // moment.
    const std::string words =
        base::Format(External::TextTableManager::TextOf("Common-InputLimitReached"),
                     {static_cast<long long>(limit)});
    Text& text = AddText(note, style, words);
    text.SetWrap(Text::Wrap::Off);
    note.SetActive(false);
    // Both handlers hold references. The note is a child of the object that carries the field, so
    // they live in the same tree.
    field.onCharacterLimitReached.Add([&note] { note.SetActive(true); });
    field.onValueChanged.Add([&note, &field, limit](const std::string&) {
        // Counts characters, not bytes: three kana are 9 bytes in UTF-8 but count as 3. With a
        // limit of 12 the note stays at 12 characters and goes at 11.
        if (engine::ui::DecodeUtf8(field.text()).size() < static_cast<size_t>(limit)) {
            note.SetActive(false);
        }
    });
}

void BuildInput(const DialogLayout& layout, const Element& element, GameObject& panel) {
    GameObject& object = panel.CreateChild(element.name);
    DialogTemplates::Place(object, element.rect);
    // The frame image catches the clicks for the whole field; the fill above it lets them through.
    Image& frame = AddImage(object, layout.input.frame, layout.input.radius, true);
    GameObject& fill = object.CreateChild("Fill");
    fill.transform().SetFill();
    fill.transform().SetSizeDelta({-6, -6});
    AddImage(fill, layout.input.fill, std::max(0.0f, layout.input.radius - 3), false);

    GameObject& textObject = object.CreateChild("Text");
    textObject.transform().SetFill();
    textObject.transform().SetSizeDelta({-56, 0});
    Text& text = AddText(textObject, layout.textStyle("input"), "");
    text.SetWrap(Text::Wrap::Off);
    // Typed text is shown literally, so markup in a name does not change how it looks.
    text.SetRichText(false);
    GameObject& placeholderObject = object.CreateChild("Placeholder");
    placeholderObject.transform().SetFill();
    placeholderObject.transform().SetSizeDelta({-56, 0});
    Text& placeholder =
        AddText(placeholderObject, layout.textStyle("placeholder"), element.placeholder);
    placeholder.SetWrap(Text::Wrap::Off);

    auto& field = object.AddComponent<engine::ui::InputField>();
    field.SetTargetGraphic(&frame);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    // Zero means no limit, and then there is no note either.
    if (element.limit > 0) {
        field.SetCharacterLimit(element.limit);
        AddLimitNote(layout, element.limit, object, field);
    }
    // Other values, "standard" among them, leave the field's default content type.
    if (element.content == "alphanumeric") {
        field.SetContentType(engine::ui::InputField::ContentType::Alphanumeric);
    }
}

// The frame every dialog shares; answers the panel the elements go on.
GameObject& BuildFrame(const DialogLayout& layout, const DialogLayout::DialogSpec& spec,
                       GameObject& root) {
    const DialogLayout::Frame& frame = layout.frame;
    // Covers the whole parent and catches clicks, so nothing behind an open dialog can be pressed.
    // Being the first child, it lies behind the window.
    GameObject& blocker = root.CreateChild("Blocker");
    blocker.transform().SetFill();
    AddImage(blocker, frame.dim, 0, true);

    GameObject& window = root.CreateChild("Window");
    DialogTemplates::Place(window, {0, 0, spec.size.x, spec.size.y});
    // Layers that grow and fade outwards; together they read as one soft shadow.
    for (int i = frame.shadowLayers; i >= 1; --i) {
        const float grow = frame.shadowSpread * static_cast<float>(i) / frame.shadowLayers;
        GameObject& shadow = window.CreateChild("Shadow" + std::to_string(i));
        DialogTemplates::Place(shadow,
                               {0, frame.shadowOffsetY * (0.4f + 0.6f * i / frame.shadowLayers),
                                spec.size.x + grow * 2, spec.size.y + grow * 2});
        AddImage(shadow, frame.shadow.WithAlpha(frame.shadowAlpha), frame.radius + grow, false);
    }
    // The border is a full-size image, and the panel inset on top of it leaves only its rim
    // visible. Objects are looked up by the path "Window/Frame/Panel", so these names matter.
    GameObject& border = window.CreateChild("Frame");
    border.transform().SetFill();
    AddImage(border, frame.border, frame.radius, true);
    GameObject& panel = border.CreateChild("Panel");
    panel.transform().SetFill();
    panel.transform().SetSizeDelta({-2 * frame.borderWidth, -2 * frame.borderWidth});
    // A smaller radius keeps the rim even round the corners: 40 - 3 = 37 with the defaults. It
    // stops at zero when the border is wider than the radius.
    AddImage(panel, frame.panel, std::max(0.0f, frame.radius - frame.borderWidth), false);
    return panel;
}

template <class T>
T* Get(GameObject& panel, const std::string& path) {
    // Null when the object is missing or lacks the component, so an element left out of the
    // content gives a null field and no error here. Paths are split at '/', which is why element
    // names may not contain one.
    GameObject* object = panel.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Adds the dialog class for the kind to the root and fills its fields from the panel. An unknown
// kind adds nothing and answers null.
DialogBase* AddKind(const std::string& kind, GameObject& root, GameObject& panel) {
    using engine::ui::Button;
    using engine::ui::InputField;
    const auto text = [&](const std::string& path) { return Get<Text>(panel, path); };
    const auto button = [&](const std::string& path) { return Get<Button>(panel, path); };
    const auto input = [&](const std::string& path) { return Get<InputField>(panel, path); };

    // Portrait kinds use the same classes; only their specs differ.
    if (kind == "Ok" || kind == "PortraitOk") {
        auto& dialog = root.AddComponent<DialogOk>();
        dialog.m_okButton = button("OkButton");
        return &dialog;
    }
    if (kind == "OkCancel" || kind == "PortraitOkCancel") {
        auto& dialog = root.AddComponent<DialogOkCancel>();
        dialog.m_okButton = button("OkButton");
        dialog.m_cancelButton = button("CancelButton");
        return &dialog;
    }
    if (kind == "NameChange") {
        auto& dialog = root.AddComponent<DialogChangeName>();
        dialog.m_button = button("OkButton");
        dialog.m_inputField = input("InputField");
        dialog.m_caption = text("Caption");
        dialog.m_description = text("Description");
        return &dialog;
    }
    if (kind == "UseOk") {
        auto& dialog = root.AddComponent<DialogUseOk>();
        dialog.m_okButton = button("OkButton");
        dialog.m_have = text("Have");
        dialog.m_before = text("Before");
        dialog.m_after = text("After");
        return &dialog;
    }
    if (kind == "UseTimeOk") {
        auto& dialog = root.AddComponent<DialogUseTimeOk>();
        dialog.m_okButton = button("OkButton");
        dialog.m_timeTitle = text("TimeTitle");
        dialog.m_timeBefore = text("TimeBefore");
        dialog.m_timeAfter = text("TimeAfter");
        dialog.m_haveTitle = text("HaveTitle");
        dialog.m_haveBefore = text("HaveBefore");
        dialog.m_haveAfter = text("HaveAfter");
        return &dialog;
    }
    if (kind == "InputName") {
        auto& dialog = root.AddComponent<DialogInputName>();
        dialog.m_okButton = button("OkButton");
        dialog.m_heroineName = input("HeroineName");
        dialog.m_userName = input("UserName");
        return &dialog;
    }
    if (kind == "TermOfService") {
        auto& dialog = root.AddComponent<DialogTermOfService>();
        dialog.m_agree = button("AgreeButton");
        dialog.m_disagree = button("DisagreeButton");
        dialog.m_read = button("ReadButton");
        dialog.m_readTitle = text("ReadButton/ReadTitle");
        dialog.m_androidUrl = TermsUrl();
        // One address serves both fields.
        dialog.m_iosUrl = dialog.m_androidUrl;
        return &dialog;
    }
    if (kind == "WebView") {
        auto& dialog = root.AddComponent<DialogWebView>();
        dialog.m_closeButton = button("CloseButton");
        // An area with no visible content of its own: only its transform is kept, as the measure
        // of where the page goes.
        if (GameObject* area = panel.Find("ViewSize")) dialog.m_ViewSize = &area->transform();
        // Searched upwards from the root, so the parent has to be under a canvas already.
        dialog.m_canvas = root.GetComponentInParent<engine::ui::Canvas>();
        return &dialog;
    }
    if (kind == "DataTransfer") {
        auto& dialog = root.AddComponent<DialogDataTransfer>();
        dialog.m_ok = button("OkButton");
        dialog.m_cancel = button("CancelButton");
        dialog.m_userId = input("UserId");
        dialog.m_code = input("Code");
        return &dialog;
    }
    return nullptr;
}

}  // namespace

void DialogTemplates::Place(GameObject& object, const engine::Rect& rect) {
    // Anchored to the parent's centre, so x and y are offsets from there, with y up.
    object.transform().SetAnchoredRect({0.5f, 0.5f}, {rect.x, rect.y}, {rect.width, rect.height});
}

std::string DialogTemplates::ObjectName(const std::string& kind) {
    // Named after the class, not the kind. The portrait kinds drop their prefix, so "PortraitOk"
    // gives the same name as "Ok", and a lookup by name has to start from the right parent.
    if (kind == "NameChange") return "DialogChangeName";
    if (kind == "PortraitOk") return "DialogOk";
    if (kind == "PortraitOkCancel") return "DialogOkCancel";
    return "Dialog" + kind;
}

DialogBase* DialogTemplates::Build(const DialogLayout& layout, const std::string& kind,
                                   GameObject& parent) {
    GameObject& root = parent.CreateChild(ObjectName(kind));
    // Inactive while it is put together, so that components wake with their fields set.
    root.SetActive(false);
    root.transform().SetFill();
    // A kind the content lacks still gets the fallback's spec here, so a missing spec is not an
    // error.
    const DialogLayout::DialogSpec spec = layout.dialog(kind);
    GameObject& panel = BuildFrame(layout, spec, root);
    // List order is also drawing order: later elements lie over earlier ones.
    for (const Element& element : spec.elements) {
        switch (element.type) {
            case Element::Type::Text:
                BuildText(layout, element, panel);
                break;
            case Element::Type::Image:
                BuildImage(element, panel);
                break;
            case Element::Type::Warning:
                BuildWarning(layout, element, panel);
                break;
            case Element::Type::Button:
                BuildButton(layout, element, panel);
                break;
            case Element::Type::Input:
                BuildInput(layout, element, panel);
                break;
            case Element::Type::Num:
                break;
        }
    }
    // Clear until the opening shows it, so no frame draws it before its animation.
    root.AddComponent<engine::ui::CanvasGroup>().SetAlpha(layout.animator ? 0.0f : 1.0f);
    // Has to come after the elements, because the fields are found by looking up finished objects.
    DialogBase* dialog = AddKind(kind, root, panel);
    if (!dialog) {
        base::Log::Error("DialogTemplates : unknown dialog kind " + kind);
        // Removes the whole half-built tree, so an unknown kind leaves nothing under the parent.
        GameObject::Destroy(&root);
        return nullptr;
    }
    // Common to every kind. A kind without one of these elements keeps null in that field.
    dialog->m_title = Get<Text>(panel, "Title");
    dialog->m_message = Get<Text>(panel, "Message");
    dialog->m_warning = Get<Text>(panel, "WarningIcon/Warning");
    dialog->m_warningIcon = Get<Image>(panel, "WarningIcon");
    // Goes with the starting alpha above: with no animator nothing would raise it from zero, so
    // the group then starts opaque.
    if (layout.animator) {
        auto& animator = root.AddComponent<engine::ui::Animator>();
        animator.SetController(layout.animator);
        dialog->m_animator = &animator;
    }
    return dialog;
}

DialogTemplate DialogTemplates::Make(std::shared_ptr<const DialogLayout> layout, std::string kind) {
    // The template shares ownership of the layout, so it can be called long after its maker has
    // let go. Each call builds a new dialog; keeping one for reuse is up to the caller.
    return [layout = std::move(layout), kind = std::move(kind)](GameObject& parent) {
        return Build(*layout, kind, parent);
    };
}

}  // namespace game
