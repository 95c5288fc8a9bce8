// Background and character layers.
//   Bg            Arg1 picture, Arg2 fade seconds, Arg3 object name (default "Bg")
//   BgOff         Arg1 fade seconds
//   Character     Arg1 object name, Arg2 pattern (picture), Arg3 position (left, center,
//                 right or 0…1), Arg4 height offset, Arg5 fade seconds
//   CharacterOff  Arg1 object name (empty: every character), Arg2 fade seconds
// WaitType "Wait" holds the scenario until the fade is done.

#include "base/Log.h"
#include "novel/CommandTable.h"
#include "novel/Engine.h"

namespace novel {

namespace {

using base::Error;
using Layer = GraphicObject::Layer;

// Handed to NumberArgument as the fallback by all four creators, so the rows share one default
// fade.
constexpr float DefaultFadeSeconds = 0.5f;

// Maps WaitType to a flag: empty and "NoWait" go on at once, "Wait" holds. Other text is an error
// carrying the row's location, so a misspelt "wait" is reported when the command is created
// instead of quietly not waiting.
base::Result<bool> WaitFlag(const ScriptRow& row, const SourceLocation& where) {
    if (row.waitType.empty() || row.waitType == "NoWait") return false;
    if (row.waitType == "Wait") return true;
    return Error::Make(Error::Code::ParseError, where.ToString() + ": WaitType '" + row.waitType +
                                                    "' is not Wait or NoWait (or empty)");
}

// The named spots are fractions of the screen width: left is 0.25, center or an empty cell 0.5,
// right 0.75. Other text has to parse as a number, so "0.4" gives 0.4 and a failed parse goes back
// to the creator as an error.
base::Result<float> Position(const ScriptRow& row, int number, const SourceLocation& where) {
    const std::string& text = row.arg(number);
    if (text == "left") return 0.25f;
    if (text.empty() || text == "center") return 0.5f;
    if (text == "right") return 0.75f;
    return NumberArgument(row, number, 0.5f, where);
}

// A layer command: changes objects when it runs, then optionally waits for their fades.
class LayerCommand : public Command {
public:
    LayerCommand(const ScriptRow& row, bool waits, float fadeSeconds)
        : Command(row), m_waits(waits), m_fadeSeconds(fadeSeconds) {}

    // The test covers the whole GraphicManager, not just this row's object: a Character row with
    // "Wait" also waits for a Bg fade that an earlier "NoWait" row left running. When the player
    // starts skipping in the middle of a wait, finishing the fades here lets the row end in this
    // same call.
    bool IsWaiting(Engine& engine, double) override {
        if (!m_waits) return false;
        if (engine.isSkipping()) engine.graphics().FinishFades();
        return engine.graphics().isFading();
    }

protected:
    // Looks at skipping when the row runs, not when the command is created, so one command can
    // fade in one play and switch at once in another. Execute methods should pass this value
    // rather than the stored seconds, or skipping would start fades again.
    float Fade(Engine& engine) const { return engine.isSkipping() ? 0.0f : m_fadeSeconds; }

private:
    bool m_waits;
    float m_fadeSeconds;
};

class BgCommand : public LayerCommand {
public:
    BgCommand(const ScriptRow& row, bool waits, float fade) : LayerCommand(row, waits, fade) {}

    void Execute(Engine& engine) override {
        // The name decides between replacing and adding. Two Bg rows without Arg3 share the object
        // "Bg", so the second cross-fades from the first; a different name in Arg3 puts a further
        // picture on the layer.
        const std::string name = row().arg(3).empty() ? "Bg" : row().arg(3);
        engine.graphics().Show(name, Layer::Background, row().arg(1), 0.5f, 0.0f, Fade(engine));
    }
    // Names the picture without running the row, so it must read the same argument as Execute
    // does.
    void CollectReferences(CommandReferences& references) const override {
        references.assets.push_back(row().arg(1));
    }
};

// Works on the layer as a whole, so backgrounds that a Bg row named through Arg3 go too.
class BgOffCommand : public LayerCommand {
public:
    using LayerCommand::LayerCommand;
    void Execute(Engine& engine) override {
        engine.graphics().HideLayer(Layer::Background, Fade(engine));
    }
};

// Position and height arrive already parsed, so a bad number has failed in CreateCharacter and
// Execute has no error to handle.
class CharacterCommand : public LayerCommand {
public:
    CharacterCommand(const ScriptRow& row, bool waits, float fade, float x, float y)
        : LayerCommand(row, waits, fade), m_x(x), m_y(y) {}

    void Execute(Engine& engine) override {
        engine.graphics().Show(row().arg(1), Layer::Character, row().arg(2), m_x, m_y,
                               Fade(engine));
        // Has to follow Show: a new object starts undimmed, and only once it is in the manager can
        // it be matched against the current page's speaker.
        engine.dimming().Apply(engine.graphics(), engine.page().speaker());
    }
    void CollectReferences(CommandReferences& references) const override {
        references.assets.push_back(row().arg(2));
    }

private:
    float m_x;
    float m_y;
};

class CharacterOffCommand : public LayerCommand {
public:
    using LayerCommand::LayerCommand;
    void Execute(Engine& engine) override {
        // An empty name is a valid request for the whole layer. A name that is not shown only logs
        // a warning with the row's location, and the scenario goes on.
        if (row().arg(1).empty()) {
            engine.graphics().HideLayer(Layer::Character, Fade(engine));
        } else if (!engine.graphics().Hide(row().arg(1), Fade(engine))) {
            base::Log::Warning(engine.Where(row()).ToString() + ": CharacterOff: '" + row().arg(1) +
                               "' is not shown");
        }
    }
};

// Like the other creators, checks the row's arguments before building anything and returns the
// first error, so a command exists only with usable values.
base::Result<std::unique_ptr<Command>> CreateBg(const ScriptRow& row, const SourceLocation& where) {
    if (row.arg(1).empty()) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": Bg needs a picture in Arg1");
    }
    auto waits = WaitFlag(row, where);
    if (!waits) return waits.error();
    auto fade = NumberArgument(row, 2, DefaultFadeSeconds, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<BgCommand>(row, *waits, *fade));
}

base::Result<std::unique_ptr<Command>> CreateBgOff(const ScriptRow& row,
                                                   const SourceLocation& where) {
    auto waits = WaitFlag(row, where);
    if (!waits) return waits.error();
    // The fade sits in a different argument for each command: Arg1 here, Arg2 for Bg and
    // CharacterOff, Arg5 for Character.
    auto fade = NumberArgument(row, 1, DefaultFadeSeconds, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<BgOffCommand>(row, *waits, *fade));
}

// Both names are required because Execute passes them straight to Show. With Arg3 "right", Arg4
// "0.1" and Arg5 "1", the command holds x 0.75, y 0.1 and a fade of one second.
base::Result<std::unique_ptr<Command>> CreateCharacter(const ScriptRow& row,
                                                       const SourceLocation& where) {
    if (row.arg(1).empty() || row.arg(2).empty()) {
        return Error::Make(
            Error::Code::ParseError,
            where.ToString() + ": Character needs an object name in Arg1 and a pattern in Arg2");
    }
    auto waits = WaitFlag(row, where);
    if (!waits) return waits.error();
    auto x = Position(row, 3, where);
    if (!x) return x.error();
    auto y = NumberArgument(row, 4, 0.0f, where);
    if (!y) return y.error();
    auto fade = NumberArgument(row, 5, DefaultFadeSeconds, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<CharacterCommand>(row, *waits, *fade, *x, *y));
}

// Arg1 is not checked, since leaving it empty means every character.
base::Result<std::unique_ptr<Command>> CreateCharacterOff(const ScriptRow& row,
                                                          const SourceLocation& where) {
    auto waits = WaitFlag(row, where);
    if (!waits) return waits.error();
    auto fade = NumberArgument(row, 2, DefaultFadeSeconds, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<CharacterOffCommand>(row, *waits, *fade));
}

}  // namespace

// The strings are the command names as written in the script rows, so changing one breaks the
// scenarios that use it.
void AddLayerCommands(CommandTable& table) {
    table.Add("Bg", &CreateBg);
    table.Add("BgOff", &CreateBgOff);
    table.Add("Character", &CreateCharacter);
    table.Add("CharacterOff", &CreateCharacterOff);
}

}  // namespace novel
