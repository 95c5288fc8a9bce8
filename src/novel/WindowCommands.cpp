// The message window and the menu button.
//   ShowMessageWindow / HideMessageWindow / ShowMenuButton / HideMenuButton

#include "novel/CommandTable.h"
#include "novel/Engine.h"

namespace novel {

namespace {

enum class Target { MessageWindow, MenuButton, Num };

// One template serves all four rows. Target and shown are fixed at compile time, so a command
// carries no state beyond its row.
template <Target target, bool shown>
class WindowCommand : public Command {
public:
    using Command::Command;
    void Execute(Engine& engine) override {
        if (target == Target::MessageWindow) {
            engine.SetMessageWindowShown(shown);
        } else {
            engine.ui().SetShowMenuButton(shown);
        }
    }
};

// Reads no arguments, so it has no error to report and leaves the location unnamed.
template <Target target, bool shown>
base::Result<std::unique_ptr<Command>> Create(const ScriptRow& row, const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<WindowCommand<target, shown>>(row));
}

}  // namespace

// Each name is tied to its own instantiation: HideMenuButton runs SetShowMenuButton(false).
void AddWindowCommands(CommandTable& table) {
    table.Add("ShowMessageWindow", &Create<Target::MessageWindow, true>);
    table.Add("HideMessageWindow", &Create<Target::MessageWindow, false>);
    table.Add("ShowMenuButton", &Create<Target::MenuButton, true>);
    table.Add("HideMenuButton", &Create<Target::MenuButton, false>);
}

}  // namespace novel
