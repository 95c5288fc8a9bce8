#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// A one-line (or multi-line) text box. A click selects it and starts the platform's text input;
// typed and IME-committed text is inserted at the caret, the IME's composition is shown at the
// caret until it is committed, editing keys move the caret and delete. Submit (Return on a
// single line) or a click elsewhere ends the edit and fires onEndEdit. The text component shows
// the text (or the placeholder shows while it is empty); a caret bar blinks while focused.
class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, Password, Num };
    enum class LineType { SingleLine, MultiLine, Num };
    enum class Notify { Send, Silent };

    const std::string& text() const { return m_text; }
    // Replaces the text (cut to the limit), the caret goes to its end.
    void SetText(std::string text, Notify notify = Notify::Send);
    // Characters (code points); 0 means no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    void SetContentType(ContentType type) { m_contentType = type; }
    void SetLineType(LineType type) { m_lineType = type; }

    // Borrowed components on children: the text that shows the value and the placeholder.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder) { m_placeholder = placeholder; }
    Text* textComponent() const { return m_textComponent; }

    bool isFocused() const { return m_focused; }
    // Caret position in characters.
    int caretPosition() const { return m_caret; }
    const std::string& compositionText() const { return m_composition; }
    // What the text component shows: the text with the composition at the caret.
    std::string displayText() const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Typed or pasted characters were dropped because the text is at its limit.
    Event<> onCharacterLimitReached;

    // Focus without a click (a dialog opening on its name field).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextComposition(const std::string& utf8, int cursor) override;
    void OnEditKey(EditKey key) override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string typeName() const override { return "InputField"; }

private:
    friend class InputCaret;
    bool Accepts(char32_t c) const;
    void Insert(const std::string& utf8);
    void Changed();
    void EndEdit();
    void Refresh();
    // The display text up to where the caret is drawn, and up to where the composition starts.
    std::string textBeforeCaret() const;
    std::string textBeforeComposition() const;

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    Text* m_textComponent = nullptr;
    Graphic* m_placeholder = nullptr;
    bool m_focused = false;
    int m_caret = 0;
    std::string m_composition;
    int m_compositionCursor = 0;
    double m_focusTime = 0;
    std::int64_t m_blinkPhase = -1;  // the caret's last drawn on/off turn since focus
};

// The blinking caret of an input field, and the line under the IME's composition, drawn over
// its text component. Added by the field.
class InputCaret final : public Graphic {
public:
    explicit InputCaret(InputField& field) : m_field(&field) {}
    void Draw(DrawContext& context) override;
    std::string typeName() const override { return "InputCaret"; }

private:
    InputField* m_field;
};

}  // namespace engine::ui
