/*
 * Builds the back log once, hidden, and refills its list from the model at each opening. Open has
 * Fill destroy the old entries and stack new ones down the list, then shows the sheet scrolled to
 * its end. Each entry's height comes from EstimateTextHeight, so positions and the scroll range
 * are known without a drawn frame. The close and voice buttons only report through the
 * constructor's callbacks.
 */
#include "novel/ui/BacklogView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "novel/Backlog.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

using engine::ui::Text;

// Room kept above the list for the title and close button: the viewport is 1080 - 150 - 40 = 890
// units high.
constexpr float TopBar = 150.0f;
constexpr float EntryPadding = 30.0f;
constexpr float NameHeight = 42.0f;
// Used both for the estimate and for the drawn label; if the two differed, long entries would
// outgrow or underfill their boxes.
constexpr float LineSpacing = 1.25f;
// Taken off the text's width on voiced entries. The words then end at 1400 - 30 - 90 = 1280, and
// the 64-wide button starts at 1400 - 30 - 64 = 1306.
constexpr float VoiceButtonRoom = 90.0f;
constexpr engine::Color SheetColor{0.03f, 0.035f, 0.07f, 0.96f};
constexpr engine::Color RuleColor{0.95f, 0.86f, 0.68f, 0.18f};

// Code points of a UTF-8 string, each with a rough width in ems: narrow for ASCII, full for
// the rest (CJK, kana, punctuation).
float WidthInEms(unsigned char lead) { return lead < 0x80 ? 0.52f : 1.0f; }

}  // namespace

// Walks the characters, adding up their widths and starting a line whenever the next one would not
// fit. At width 1340 and size 34 a line holds 39.4 ems, so 40 kana take two lines: 2 * 34 * 1.25 =
// 85. Empty text still counts as one line.
float BacklogView::EstimateTextHeight(const std::string& text, float fontSize, float width) {
    // At least one em, so that even a very narrow width fits one full-width character on a line.
    const float maxEms = std::max(1.0f, width / fontSize);
    int lines = 1;
    float lineEms = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only lead bytes are measured, so a three-byte kana adds one em and not three.
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        if (byte == '\n') {
            ++lines;
            lineEms = 0;
            continue;
        }
        const float ems = WidthInEms(byte);
        // The character that does not fit opens the new line. Breaks may fall inside a word, as
        // spaces get no special treatment.
        if (lineEms + ems > maxEms) {
            ++lines;
            lineEms = 0;
        }
        lineEms += ems;
    }
    return static_cast<float>(lines) * fontSize * LineSpacing;
}

BacklogView::BacklogView(engine::GameObject& parent, std::function<void()> onClose,
                         std::function<void(size_t index)> onPlayVoice, const Captions& captions)
    : m_onClose(std::move(onClose)), m_onPlayVoice(std::move(onPlayVoice)) {
    m_root = &view::AddFill(parent, "Backlog");
    view::AddPanel(view::AddFill(*m_root, "Shade"), SheetColor, 0, true);

    engine::GameObject& title =
        view::AddAt(*m_root, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -44}, {ListWidth, 70});
    view::AddLabel(title, captions.backlogTitle, 46, view::Palette::Accent,
                   Text::Alignment::MiddleLeft);

    engine::GameObject& close =
        view::AddAt(*m_root, "CloseButton", {1.0f, 1.0f}, {1.0f, 1.0f}, {-80, -44}, {200, 72});
    view::AddTextButton(close, captions.backlogClose, 32, view::Palette::Choice,
                        view::Palette::DarkInk, 36)
        .onClick.Add([this] {
            // The view does not hide itself here; whoever handles the callback has to call Close.
            if (m_onClose) m_onClose();
        });

    engine::GameObject& viewport = view::AddAt(*m_root, "Viewport", {0.5f, 0.0f}, {0.5f, 0.0f},
                                               {0, 40}, {ListWidth, 1080 - TopBar - 40});
    // The viewport catches drags anywhere over the list, not only over the words.
    view::AddPanel(viewport, engine::Color::Clear(), 0, true);
    // Anchored and pivoted at its top edge, so the height set by Fill extends the list downwards.
    m_content =
        &view::AddAt(viewport, "Content", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {ListWidth, 0});
    m_scroll = &viewport.AddComponent<engine::ui::ScrollRect>();
    m_scroll->SetContent(&m_content->transform());
    m_scroll->SetHorizontal(false);
    m_scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    // Hidden until Open; isOpen reads this same active flag.
    m_root->SetActive(false);
}

bool BacklogView::isOpen() const { return m_root->activeSelf(); }

void BacklogView::Open(const Backlog& backlog, const NameFormatter& formatName) {
    Fill(backlog, formatName);
    m_root->SetActive(true);
    // Newest at the bottom, where reading left off.
    m_scroll->StopMovement();
    m_scroll->SetVerticalNormalizedPosition(0.0f);
}

void BacklogView::Close() { m_root->SetActive(false); }

// Rebuilds the whole list. `y` is the running distance from the top of the content, and entries
// are placed at -y because the canvas's y axis points up.
void BacklogView::Fill(const Backlog& backlog, const NameFormatter& formatName) {
    for (const auto& child : m_content->children()) engine::GameObject::Destroy(child.get());
    const float textWidth = ListWidth - 2 * EntryPadding;
    float y = 0;
    size_t index = 0;
    for (const BacklogEntry& entry : backlog.entries()) {
        // Trailing line breaks would each be counted as one more line: "Hi\n" would reserve 85
        // units and not 42.5.
        std::string text = entry.text;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        // The formatter is asked only about non-empty names. If it returns an empty string, the
        // entry is laid out without a name line.
        const std::string name =
            formatName && !entry.nameText.empty() ? formatName(entry.nameText) : entry.nameText;
        const bool hasName = !name.empty();
        // A voiced page keeps its words clear of the voice button.
        const bool voiced = !entry.voice.empty() && m_onPlayVoice;
        const float width = textWidth - (voiced ? VoiceButtonRoom : 0.0f);
        const float textHeight = EstimateTextHeight(text, EntryFontSize, width);
        // A named entry with one line of text is 60 + 42 + 42.5 = 144.5 units high.
        const float height = EntryPadding * 2 + (hasName ? NameHeight : 0) + textHeight;

        engine::GameObject& item =
            view::AddAt(*m_content, "Entry" + std::to_string(index++), {0.5f, 1.0f}, {0.5f, 1.0f},
                        {0, -y}, {ListWidth, height});
        view::AddPanel(
            view::AddAt(item, "Rule", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {ListWidth, 2}),
            RuleColor, 0);
        if (hasName) {
            view::AddLabel(view::AddAt(item, "Name", {0.0f, 1.0f}, {0.0f, 1.0f},
                                       {EntryPadding, -EntryPadding}, {textWidth, NameHeight}),
                           name, NameFontSize, view::Palette::Accent, Text::Alignment::UpperLeft);
        }
        // The box is half a font size (17 units) taller than the estimate, which still fits within
        // the 30 units of padding below.
        auto& label =
            view::AddLabel(view::AddAt(item, "Text", {0.0f, 1.0f}, {0.0f, 1.0f},
                                       {EntryPadding, -EntryPadding - (hasName ? NameHeight : 0)},
                                       {width, textHeight + EntryFontSize * 0.5f}),
                           text, EntryFontSize, view::Palette::Ink, Text::Alignment::UpperLeft);
        label.SetLineSpacing(LineSpacing);
        if (voiced) {
            // `index` was already advanced when the entry was named, so this entry is index - 1.
            // It is captured by value, as `index` goes on counting.
            engine::GameObject& button = view::AddAt(item, "VoiceButton", {1.0f, 1.0f},
                                                     {1.0f, 1.0f}, {-EntryPadding, -20}, {64, 64});
            view::AddTextButton(button, "▶", 26, view::Palette::ToggleOff, view::Palette::Accent,
                                32)
                .onClick.Add([this, entryIndex = index - 1] { m_onPlayVoice(entryIndex); });
            button.Find("Label")->transform().SetSizeDelta({0, 0});
        }
        y += height;
    }
    m_entryCount = index;
    // The summed heights become the content's size, which sets how far the list can scroll.
    m_content->transform().SetSizeDelta({ListWidth, y});
}

}  // namespace novel::ui
