/*
 * Keeps an editable value as UTF-8 in m_text but edits it as code points, so m_caret counts
 * characters, not bytes. Committed input passes from OnTextInput through Insert, which filters and
 * limits it, to Changed, which refreshes the display and fires onValueChanged. An IME composition
 * stays apart in m_composition and is merged only into the displayed string until it is committed.
 * Focus begins in OnSelect and ends in EndEdit, which also ask the event system to start and stop
 * text input. InputCaret reads this state while drawing, and LateUpdate schedules the frames its
 * blinking needs.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

constexpr double BlinkSeconds = 0.53;

}  // namespace

void InputField::SetText(std::string text, Notify notify) {
    std::u32string chars = DecodeUtf8(text);
    // The cut works on decoded characters, so it can't split a multi-byte sequence: limit 6 turns
    // "あいうえおかきく" into "あいうえおか".
    if (m_characterLimit > 0 && static_cast<int>(chars.size()) > m_characterLimit) {
        chars.resize(static_cast<size_t>(m_characterLimit));
    }
    std::string cut = EncodeUtf8(chars);
    // Compared after the cut, so setting a longer text that shortens to the current value fires no
    // event.
    const bool changed = cut != m_text;
    m_text = std::move(cut);
    m_caret = static_cast<int>(chars.size());
    Refresh();
    if (changed && notify == Notify::Send) onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    // Running the current text through SetText again applies the new limit at once; it fires no
    // event and moves the caret to the end.
    if (m_characterLimit > 0) SetText(m_text, Notify::Silent);
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    if (!text) return;
    // What a player types is shown as typed, never read as markup.
    text->SetRichText(false);
    GameObject& owner = text->gameObject();
    // Looked up by name so that setting the same text component again doesn't add a second caret.
    if (!owner.Find("Caret")) {
        GameObject& caret = owner.CreateChild("Caret");
        // The caret fills the text's box because InputCaret::Draw repeats the text's alignment
        // within its own box.
        caret.transform().SetFill();
        auto& graphic = caret.AddComponent<InputCaret>(*this);
        graphic.SetRaycastTarget(false);
    }
    Refresh();
}

std::string InputField::displayText() const {
    std::u32string chars = DecodeUtf8(m_text);
    // One star per code point keeps the length unchanged, so m_caret is a valid index into the
    // masked string too.
    if (m_contentType == ContentType::Password) chars.assign(chars.size(), U'*');
    if (!m_composition.empty()) {
        chars.insert(static_cast<size_t>(m_caret), DecodeUtf8(m_composition));
    }
    return EncodeUtf8(chars);
}

std::string InputField::textBeforeCaret() const {
    std::u32string chars = DecodeUtf8(displayText());
    // While composing, the bar stands inside the composition: text "ab" with caret 1, composition
    // "xyz" and cursor 2 shows "axyzb", and at = 3 yields "axy".
    const int at = m_caret + (m_composition.empty() ? 0 : m_compositionCursor);
    chars.resize(std::min(chars.size(), static_cast<size_t>(std::max(0, at))));
    return EncodeUtf8(chars);
}

std::string InputField::textBeforeComposition() const {
    std::u32string chars = DecodeUtf8(displayText());
    chars.resize(std::min(chars.size(), static_cast<size_t>(m_caret)));
    return EncodeUtf8(chars);
}

void InputField::Refresh() {
    const std::string shown = displayText();
    if (m_textComponent) m_textComponent->SetText(shown);
    if (m_placeholder) m_placeholder->SetEnabled(shown.empty());
}

bool InputField::Accepts(char32_t c) const {
    // Control characters are dropped, except a newline in a multi-line field. That newline must
    // still pass the content type below, so number and alphanumeric fields refuse it.
    if (c < 0x20 && !(c == U'\n' && m_lineType == LineType::MultiLine)) return false;
    switch (m_contentType) {
        case ContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || c == U'-';
        case ContentType::Alphanumeric:
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        case ContentType::Standard:
        case ContentType::Password:
        case ContentType::Num:
            return true;
    }
    return true;
}

void InputField::Insert(const std::string& utf8) {
    std::u32string chars = DecodeUtf8(m_text);
    bool changed = false;
    bool limitReached = false;
    for (const char32_t c : DecodeUtf8(utf8)) {
        if (!Accepts(c)) continue;
        // A minus is taken only at the very start and only if none is there: typing "-" into "12"
        // with the caret at 1 is skipped, while the rest of the input goes on.
        if (m_contentType == ContentType::IntegerNumber && c == U'-' &&
            (m_caret != 0 || (!chars.empty() && chars[0] == U'-'))) {
            continue;
        }
        // Tested after the filters, so a character the content type refuses doesn't count as
        // hitting the limit.
        if (m_characterLimit > 0 && static_cast<int>(chars.size()) >= m_characterLimit) {
            limitReached = true;
            break;
        }
        chars.insert(static_cast<size_t>(m_caret), 1, c);
        ++m_caret;
        changed = true;
    }
    // Fires once per call however many characters were dropped; characters that fitted before the
    // limit are still kept below.
    if (limitReached) onCharacterLimitReached.Invoke();
    if (!changed) return;
    m_text = EncodeUtf8(chars);
    Changed();
}

void InputField::Changed() {
    Refresh();
    m_focusTime = Time::unscaledTime();  // the caret shows at once after an edit
    FrameSchedule::MarkDirty();
    onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem* events = EventSystem::current();
    // Selecting through the event system leads back to OnSelect. A field that is already selected,
    // or has no event system, calls it directly.
    if (events && events->selected() != &gameObject()) {
        events->SetSelected(&gameObject());
    } else {
        OnSelect();
    }
}

void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::current();
    // Clearing the selection normally ends the edit through OnDeselect, which leaves m_focused
    // false and the check below idle.
    if (events && events->selected() == &gameObject()) events->SetSelected(nullptr);
    // An object going inactive gets no deselect event; end the edit here.
    if (m_focused) EndEdit();
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    if (isActiveAndEnabled() && IsInteractable() && !m_focused) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_caret = static_cast<int>(DecodeUtf8(m_text).size());
    m_focusTime = Time::unscaledTime();
    FrameSchedule::MarkDirty();
    if (EventSystem* events = EventSystem::current()) events->RequestTextInput(true);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit();
}

void InputField::EndEdit() {
    if (!m_focused) return;
    // Cleared before any call out, so a nested EndEdit returns at the guard and onEndEdit fires
    // once per edit.
    m_focused = false;
    // Text still being composed is discarded, not committed; the Refresh below takes it off the
    // screen.
    m_composition.clear();
    FrameSchedule::MarkDirty();
    Refresh();
    if (EventSystem* events = EventSystem::current()) events->RequestTextInput(false);
    onEndEdit.Invoke(m_text);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!m_focused) return;
    // Cleared before Insert, so the refresh and event in Changed already see a display without the
    // composition.
    m_composition.clear();
    Insert(utf8);
    // Needed when Insert accepts nothing and returns before Changed: the cleared composition must
    // still vanish from the display.
    Refresh();
}

void InputField::OnTextComposition(const std::string& utf8, int cursor) {
    if (!m_focused) return;
    m_composition = utf8;
    // The cursor is limited in characters, not bytes: for "とびら" the highest value is 3, though it
    // takes 9 bytes.
    m_compositionCursor = std::clamp(cursor, 0, static_cast<int>(DecodeUtf8(utf8).size()));
    Refresh();
}

void InputField::OnEditKey(EditKey key) {
    if (!m_focused) return;
    // While the IME composes, it owns the editing keys.
    if (!m_composition.empty() && key != EditKey::Cancel) return;
    std::u32string chars = DecodeUtf8(m_text);
    const int length = static_cast<int>(chars.size());
    switch (key) {
        case EditKey::Backspace:
            if (m_caret > 0) {
                // With "<b>扉" and the caret at 3, this erases index 2 and leaves "<b扉" with the
                // caret at 2.
                chars.erase(static_cast<size_t>(m_caret - 1), 1);
                --m_caret;
                m_text = EncodeUtf8(chars);
                Changed();
            }
            break;
        case EditKey::Delete:
            if (m_caret < length) {
                chars.erase(static_cast<size_t>(m_caret), 1);
                m_text = EncodeUtf8(chars);
                Changed();
            }
            break;
        case EditKey::Left:
            m_caret = std::max(0, m_caret - 1);
            break;
        case EditKey::Right:
            m_caret = std::min(length, m_caret + 1);
            break;
        case EditKey::Home:
            m_caret = 0;
            break;
        case EditKey::End:
            m_caret = length;
            break;
        case EditKey::Submit:
            if (m_lineType == LineType::MultiLine) {
                // The newline goes through Insert, so the content type and the character limit
                // apply to it as well.
                Insert("\n");
                break;
            }
            DeactivateInputField();
            break;
        case EditKey::Cancel:
            // Only the composition is dropped. Committed text stays as edited, and onEndEdit
            // reports it.
            m_composition.clear();
            DeactivateInputField();
            break;
        case EditKey::Num:
            break;
    }
    // Restarting the blink keeps the bar visible after a move that changes no text.
    m_focusTime = Time::unscaledTime();
    FrameSchedule::MarkDirty();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    // A field that stops being interactable while edited ends the edit.
    if (m_focused && !IsInteractable()) DeactivateInputField();
    if (!m_focused) return;
    // The caret turns on and off every BlinkSeconds: draw at each turn, sleep in between.
    const double shown = Time::unscaledTime() - m_focusTime;
    // Even phases show the bar, odd ones hide it. At 1.2 s the phase is 2, and the next frame is
    // requested 0.53 * 3 - 1.2 = 0.39 s later.
    const auto phase = static_cast<std::int64_t>(shown / BlinkSeconds);
    if (phase != m_blinkPhase) FrameSchedule::MarkDirty();
    m_blinkPhase = phase;
    FrameSchedule::RequestFrameIn(BlinkSeconds * static_cast<double>(phase + 1) - shown);
}

void InputCaret::Draw(DrawContext& context) {
    const InputField& field = *m_field;
    const Text* text = field.textComponent();
    if (!field.isFocused() || !text) return;
    const PaintBox box = context.BeginBox(transform());
    UiPainter& painter = context.painter();
    PaintTextStyle style;
    style.fontSize = text->fontSize();
    style.wrap = false;
    style.richText = false;
    const float whole = painter.MeasureText(field.displayText(), style, 0)[0];
    const int alignment = static_cast<int>(text->alignment());
    // The alignment value is read as a 3 by 3 grid, column by remainder and row by integer
    // division: 3 gives alignX 0 and alignY 0.5.
    const float alignX = (alignment % 3) / 2.0f, alignY = (alignment / 3) / 2.0f;
    const float lineHeight = text->fontSize() * 1.2f;
    const float thickness = std::max(2.0f, text->fontSize() / 16);
    // The free width is shared out by alignment: a box 600 wide with text 120 wide and alignX 0.5
    // starts at 240.
    const float left = (box.width - whole) * alignX;
    const float top = (box.height - lineHeight) * alignY;
    const PaintColor color = DrawContext::ToPaint(text->drawColor(), context.groupAlpha());
    if (!field.compositionText().empty()) {
        const float start = painter.MeasureText(field.textBeforeComposition(), style, 0)[0];
        const float length = painter.MeasureText(field.compositionText(), style, 0)[0];
        painter.FillRect({left + start, top + lineHeight - thickness, length, thickness}, color);
    }
    const double shown = Time::unscaledTime() - field.m_focusTime;
    const float before = painter.MeasureText(field.textBeforeCaret(), style, 0)[0];
    if (EventSystem* events = EventSystem::current()) {
        // The caret's box in output pixels, for the IME's candidate list.
        const PaintAffine toPixels = context.BoxToPixels(transform());
        const Vector2 a{toPixels.a * (left + before) + toPixels.c * top + toPixels.tx,
                        toPixels.b * (left + before) + toPixels.d * top + toPixels.ty};
        // The length of the transformed vertical axis gives the height under scale and rotation:
        // at half scale a 72-unit line becomes 36 pixels.
        const float height =
            lineHeight * std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d);
        events->SetTextInputCaret({a.x, a.y, 1, height});
    }
    // Leaves only after the composition line is drawn and the IME has its position, so neither
    // depends on the blink's off half.
    if (std::fmod(shown, BlinkSeconds * 2) >= BlinkSeconds) return;
    painter.FillRect({left + before, top, thickness, lineHeight}, color);
}

}  // namespace engine::ui
