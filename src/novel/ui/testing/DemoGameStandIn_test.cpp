// Test support (built into the view tests only): the stand-in for the game in the view
// library's own tests. The program plays scenarios through the game's story scene.
#include "novel/ui/testing/DemoGameStandIn.h"

#include <cmath>

#include "base/Log.h"
#include "novel/Command.h"
#include "novel/Engine.h"
#include "novel/MessagePage.h"
#include "novel/SendMessageCommand.h"
#include "novel/ui/NovelView.h"

namespace novel::ui {

namespace {

// One of the game's own commands, which only the game can carry out.
class GameCommandStandIn final : public Command {
public:
    using Command::Command;
    // Empty on purpose: the row is accepted and has no effect on the engine.
    void Execute(Engine&) override {}
};

constexpr std::string_view GameCommands[] = {
    "SetNextLabel", "SetProgress",          "UnlockStill",       "UnlockStamp",
    "UnlockEnding", "StartCharacterSelect", "EndCharacterSelect"};

}  // namespace

DemoGameStandIn::DemoGameStandIn(Engine& engine, NovelView& view) : m_engine(engine) {
    // The creator captures nothing, so it does not depend on this object's lifetime; the two
    // subscriptions below do capture it.
    engine.AddCustomCommandCreator(
        [](const std::string& id, const ScriptRow& row) -> std::unique_ptr<Command> {
            for (std::string_view command : GameCommands) {
                if (id == command) return std::make_unique<GameCommandStandIn>(row);
            }
            // Null means the id is not one of the listed commands.
            return nullptr;
        });
    m_tapped = view.tapped.Subscribe([this] { OnTap(); });
    m_swiped = view.swiped.Subscribe(
        [this](engine::Vector2 moved, double seconds) { OnSwipe(moved, seconds); });
}

void DemoGameStandIn::OnDoCommand(SendMessageCommand& command) {
    const std::string& name = command.name();
    if (name == "TicketCheck") {
        // A failed write is only logged, so the play goes on without the ticket count.
        if (auto status = m_engine.TrySetParameter("num_ticket", Value(DemoTickets)); !status) {
            base::Log::Warning("novel: TicketCheck: " + status.error().message);
        }
    } else if (name == "FlickCheckStart" || name == "FlickCheckEnd") {
        // One comparison serves both messages: the start sets the flag, the end clears it.
        m_isFlickCheck = name == "FlickCheckStart";
    } else if (name != "TicketUse") {
        // "TicketUse" is accepted silently; other unknown names leave a line in the log.
        base::Log::Info("novel: the demo does not answer the message '" + name + "'");
    }
}

namespace {

struct PlateName {
    const char* speaker;
    const char* shown;
    const char* hideFlag;  // null: never hidden
};

constexpr PlateName PlateNames[] = {
    {"vezur", "ディルヴォ", "flag_hide_name_diruvo"},
    {"zizo", "ルディズ", "flag_hide_name_rudizu"},
    {"vu", "ザズ", "flag_hide_name_zaz"},
    {"zod", "ディドダ", nullptr},
};

constexpr const char* HiddenName = "？？？";
// The heroine's plate speaker; she is shown by the name the player gave her.
constexpr const char* HeroineSpeaker = "vuz";

}  // namespace

std::string DemoGameStandIn::DisplayName(const Speaker& speaker) const {
    // A missing parameter, or one that is not a Bool, counts as not hidden.
    auto isHidden = [this](const char* flag) {
        auto parameter = m_engine.GetParameter(flag);
        return parameter && parameter->value.type() == Value::Type::Bool &&
               parameter->value.asBool();
    };
    for (const PlateName& plate : PlateNames) {
        if (speaker.nameText == plate.speaker) {
            // The null test comes first so that isHidden is not called for "zod". For "vezur" the
            // result is "？？？" while its flag is true and "ディルヴォ" otherwise.
            return plate.hideFlag && isHidden(plate.hideFlag) ? HiddenName : plate.shown;
        }
    }
    if (speaker.nameText == HeroineSpeaker) {
        auto name = m_engine.GetParameter("heroine_name");
        // Until a non-empty string is stored, the name falls back to the speaker text as written.
        if (name && name->value.type() == Value::Type::String && !name->value.asString().empty()) {
            return name->value.asString();
        }
        return speaker.nameText;
    }
    // The group name is hidden only while all three flags are set; with two of them it shows as
    // written.
    if (speaker.nameText == "全員" && isHidden("flag_hide_name_diruvo") &&
        isHidden("flag_hide_name_rudizu") && isHidden("flag_hide_name_zaz")) {
        return HiddenName;
    }
    return speaker.nameText;
}

// The messages are answered at once in OnDoCommand, so there is nothing to wait for.
void DemoGameStandIn::OnWait(SendMessageCommand& command) { command.isWait = false; }

void DemoGameStandIn::OnSwipe(engine::Vector2 moved, double seconds) {
    // Exactly 0.2 seconds still counts as a flick.
    if (!m_isFlickCheck || seconds > FlickSeconds) return;
    // The strict comparison drops exact diagonals and a press that did not move (0 < 0 is false).
    // A move of (60, -20) passes and picks the right-hand choice.
    if (!(std::abs(moved.y) < std::abs(moved.x))) return;
    // No such picture choice: nothing happens.
    (void)m_engine.selections().SelectSpriteContaining(moved.x > 0 ? "右フリック" : "左フリック");
}

void DemoGameStandIn::OnTap() {
    const Command* waiting = m_engine.player().currentCommand();
    // The trigger is set only while this command is current, so taps at other times do not touch
    // it; the current command may also be null.
    if (waiting && waiting->row().command == "WaitCustom") {
        m_engine.ui().SetCustomInputTrigger(true);
    }
}

}  // namespace novel::ui
