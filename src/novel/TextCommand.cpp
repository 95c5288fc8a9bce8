// Text rows: Arg1 the speaking character (the graphic object that stays lit), Arg2 the name
// shown (Arg1 when empty), Text the words with {param} interpolation and "\n" for a line
// break, PageCtrl how the page goes on, Voice the voice file.

#include "base/Log.h"
#include "novel/CommandTable.h"
#include "novel/Engine.h"
#include "novel/Tsv.h"

namespace novel {

namespace {

using base::Error;

enum class PageControl {
    NewPage,  // "": wait for the player, the next text starts a new page
    Input,    // "Input": wait for the player, the next text goes on the same page
    Br,       // "Br": no wait, a line break, the next text goes on the same page
    BrInput,  // "BrInput": wait for the player, then a line break on the same page
    NoWait,   // "NoWait": no wait, the next text follows on the same line
    Num
};

std::optional<PageControl> PageControlFromText(std::string_view text) {
    if (text.empty()) return PageControl::NewPage;
    if (text == "Input") return PageControl::Input;
    if (text == "Br") return PageControl::Br;
    if (text == "BrInput") return PageControl::BrInput;
    if (text == "NoWait") return PageControl::NoWait;
    return std::nullopt;
}

std::string DecodeBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Names written as {name} in a text, for the checker.
void CollectBraces(std::string_view text, std::vector<std::string>& names) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
                continue;
            }
            const size_t end = text.find('}', i + 1);
            if (end == std::string_view::npos) return;
            names.emplace_back(text.substr(i + 1, end - i - 1));
            i = end;
        }
    }
}

class TextCommand : public Command {
public:
    TextCommand(const ScriptRow& row, PageControl control)
        : Command(row), m_control(control), m_text(DecodeBreaks(row.text)) {}

    void Execute(Engine& engine) override {
        const SourceLocation where = engine.Where(row());
        const Script& script = *engine.script();
        const size_t index = engine.player().currentRow();
        m_readKey = script.ReadKey(index);
        m_isReadBefore = engine.IsRead(m_readKey);
        m_typedAt = -1;
        m_released = false;

        std::optional<Speaker> speaker;
        if (!row().arg(1).empty() || !row().arg(2).empty()) {
            Speaker who;
            who.characterName = engine.Interpolate(row().arg(1), where);
            who.nameText =
                row().arg(2).empty() ? who.characterName : engine.Interpolate(row().arg(2), where);
            speaker = std::move(who);
        }
        const std::string text = engine.Interpolate(m_text, where);

        MessagePage& page = engine.page();
        engine.RememberPageBeforeText();
        if (!engine.isPageOpen()) {
            const int label = script.LabelOf(index);
            page.BeginPage(speaker,
                           label >= 0 ? script.labels()[static_cast<size_t>(label)].name : "",
                           script.TextOrdinal(index), m_isReadBefore);
            engine.backlog().Add({speaker ? speaker->nameText : "", text, row().voice});
        } else {
            engine.backlog().AppendToLast(text);
        }
        page.Append(text);
        page.SetWaitingInput(false);

        if (engine.isSkip()) {
            if (engine.CanSkipText(m_isReadBefore)) {
                page.FinishTyping();
            } else {
                // Fast forward stops at the first text never read.
                engine.SetSkip(false);
            }
        }
        if (!row().voice.empty() && !engine.isSkip()) {
            engine.sound().Play(SoundSink::Channel::Voice, row().voice, false, 0.0f);
        }
        engine.dimming().Apply(engine.graphics(), page.speaker());
        page.NotifyChanged();
    }

    bool IsWaiting(Engine& engine, double elapsedSeconds) override {
        MessagePage& page = engine.page();
        if (engine.isSkip()) {
            // Fast forward may have been turned on while this row waited.
            if (engine.CanSkipText(m_isReadBefore)) {
                page.FinishTyping();
            } else {
                engine.SetSkip(false);
            }
        }
        if (!page.isTypingDone()) return true;
        if (m_typedAt < 0) m_typedAt = elapsedSeconds;
        if (waitsInput()) {
            page.SetWaitingInput(true);
            const double since = elapsedSeconds - m_typedAt;
            bool go = engine.ConsumeInput();
            if (!go && engine.isSkip() && engine.CanSkipText(m_isReadBefore)) {
                go = since >= engine.config().skipPageSeconds;
            }
            if (!go && engine.isAuto() && !engine.sound().IsPlaying(SoundSink::Channel::Voice)) {
                const double wait = engine.config().autoWaitSeconds +
                                    engine.config().autoWaitPerCharacterSeconds *
                                        static_cast<double>(CountCodePoints(page.text()));
                go = since >= wait;
            }
            if (!go) return true;
            page.SetWaitingInput(false);
        }
        Release(engine);
        return false;
    }

    bool WaitsForPlayerOnly(const Engine& engine) const override {
        // Auto reading and fast forward go on by themselves; typing moves with time.
        const MessagePage& page = engine.page();
        return waitsInput() && page.isWaitingInput() && page.isTypingDone() && !engine.isAuto() &&
               !engine.isSkip();
    }

    void CollectReferences(CommandReferences& references) const override {
        if (!row().voice.empty()) references.assets.push_back(row().voice);
        CollectBraces(m_text, references.interpolated);
        CollectBraces(row().arg(1), references.interpolated);
        CollectBraces(row().arg(2), references.interpolated);
    }

private:
    bool waitsInput() const {
        return m_control == PageControl::NewPage || m_control == PageControl::Input ||
               m_control == PageControl::BrInput;
    }

    void Release(Engine& engine) {
        if (m_released) return;
        m_released = true;
        engine.MarkRead(m_readKey);
        if (m_control == PageControl::Br || m_control == PageControl::BrInput) {
            engine.page().Append("\n");
            engine.backlog().AppendToLast("\n");
        }
        engine.SetPageOpen(m_control != PageControl::NewPage);
    }

    PageControl m_control;
    std::string m_text;
    std::string m_readKey;
    bool m_isReadBefore = false;
    bool m_released = false;
    double m_typedAt = -1;
};

base::Result<std::unique_ptr<Command>> CreateText(const ScriptRow& row,
                                                  const SourceLocation& where) {
    const auto control = PageControlFromText(row.pageControl);
    if (!control) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": PageCtrl '" + row.pageControl +
                               "' is not one of Input, Br, BrInput, NoWait (or empty)");
    }
    return std::unique_ptr<Command>(std::make_unique<TextCommand>(row, *control));
}

}  // namespace

void AddTextCommands(CommandTable& table) { table.Add("", &CreateText); }

}  // namespace novel
