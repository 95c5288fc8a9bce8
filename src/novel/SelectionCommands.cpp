// Choices.
//   Selection        Arg1 label, Text the choice, Arg2 condition (shown only when true)
//   SpriteSelection  Arg1 label, Arg2 sprite name (picture), Arg3 x, Arg4 y (0…1),
//                    Arg5 condition, Text an optional caption
//   SelectionEnd     waits for the pick and goes to its label
// Choices gather until SelectionEnd; fast forward stops there.

#include "base/Log.h"
#include "novel/CommandTable.h"
#include "novel/Engine.h"
#include "novel/Expression.h"

namespace novel {

namespace {

using base::Error;

// Offers one choice, text or sprite, when its row runs. The condition was parsed when the command
// was created but is evaluated on each Execute, so it sees the parameter values of that moment.
class SelectionCommand : public Command {
public:
    SelectionCommand(const ScriptRow& row, Selection::Kind kind,
                     std::optional<Expression> condition, float x, float y)
        : Command(row), m_kind(kind), m_condition(std::move(condition)), m_x(x), m_y(y) {}

    void Execute(Engine& engine) override {
        if (m_condition) {
            auto shown = m_condition->Evaluate(
                [&engine](std::string_view name) { return engine.parameters().GetValue(name); });
            // Two failures meet here: the evaluation itself failed, or it gave something other
            // than a bool, such as an int. Either way the problem is logged and the choice is left
            // out, and the scenario goes on.
            if (!shown || !shown->isBool()) {
                base::Log::Error(shown ? engine.Where(row()).ToString() + ": condition '" +
                                             m_condition->text() + "' is not a bool"
                                       : shown.error().message);
                return;
            }
            if (!shown->asBool()) return;
        }
        Selection selection;
        selection.kind = m_kind;
        selection.label = row().arg(1);
        // Interpolated now, not at creation, so the words show the values current when the choice
        // is offered.
        selection.text = engine.Interpolate(row().text, engine.Where(row()));
        if (m_kind == Selection::Kind::Sprite) selection.spriteName = row().arg(2);
        selection.x = m_x;
        selection.y = m_y;
        engine.selections().Add(std::move(selection));
    }

    void CollectReferences(CommandReferences& references) const override {
        references.labels.push_back(row().arg(1));
        if (m_kind == Selection::Kind::Sprite) references.assets.push_back(row().arg(2));
        // Points into this command's own m_condition, so the collected pointer must not outlive
        // the command.
        if (m_condition) references.conditions.push_back(&*m_condition);
    }

private:
    Selection::Kind m_kind;
    std::optional<Expression> m_condition;
    float m_x;
    float m_y;
};

// Execute opens the wait, and IsWaiting then polls until SelectionManager holds a pick, which it
// consumes and turns into a jump.
class SelectionEndCommand : public Command {
public:
    using Command::Command;

    void Execute(Engine& engine) override {
        // With nothing to pick, waiting would never end. Returning here leaves the waiting flag
        // unset, so IsWaiting lets the scenario pass, and fast forward stays on.
        if (engine.selections().selections().empty()) {
            base::Log::Warning(engine.Where(row()).ToString() +
                               ": SelectionEnd with no choice to offer; going on");
            return;
        }
        engine.selections().SetWaiting(true);
        engine.SetSkip(false);
    }

    bool IsWaiting(Engine& engine, double) override {
        SelectionManager& selections = engine.selections();
        if (!selections.isWaiting()) return false;
        const auto picked = selections.selected();
        if (!picked) return true;
        // A copy, because Clear on the next line empties the vector the choice lives in, while its
        // text and label are still needed.
        const Selection chosen = selections.selections()[*picked];
        // Clearing before the jump drops the choices, the pick and the waiting flag together, so
        // the next group starts empty even if the jump fails.
        selections.Clear();
        // A sprite without a caption is recorded under its sprite name, so the backlog entry is
        // not blank.
        engine.backlog().Add({{}, chosen.text.empty() ? chosen.spriteName : chosen.text, {}});
        // A failed jump is only logged; the command still stops waiting, so the scenario is not
        // held on a choice already consumed.
        if (auto status = engine.player().JumpTo(chosen.label); !status) {
            base::Log::Error(engine.Where(row()).ToString() + ": " + status.error().message);
        }
        return false;
    }

    // Turns false as soon as a pick is made, even before IsWaiting has acted on it.
    bool WaitsForPlayerOnly(const Engine& engine) const override {
        const SelectionManager& selections = engine.selections();
        return selections.isWaiting() && !selections.selected();
    }
};

// An empty cell is a success holding no expression, meaning "always shown"; an error is returned
// only when the cell has text that does not parse.
base::Result<std::optional<Expression>> Condition(const ScriptRow& row, int number,
                                                  const SourceLocation& where) {
    if (row.arg(number).empty()) return std::optional<Expression>();
    auto condition = Expression::Parse(row.arg(number), where);
    if (!condition) return condition.error();
    return std::optional<Expression>(std::move(*condition));
}

base::Result<std::unique_ptr<Command>> CreateSelection(const ScriptRow& row,
                                                       const SourceLocation& where) {
    if (row.arg(1).empty() || row.text.empty()) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": Selection needs a label in Arg1 and a Text");
    }
    auto condition = Condition(row, 2, where);
    if (!condition) return condition.error();
    // A text choice has no columns for a place, so it gets the same 0.5, 0.5 that Selection
    // defaults to.
    return std::unique_ptr<Command>(std::make_unique<SelectionCommand>(
        row, Selection::Kind::Text, std::move(*condition), 0.5f, 0.5f));
}

base::Result<std::unique_ptr<Command>> CreateSpriteSelection(const ScriptRow& row,
                                                             const SourceLocation& where) {
    // Unlike Selection, Text may be empty here, since the picture stands for the choice.
    if (row.arg(1).empty() || row.arg(2).empty()) {
        return Error::Make(
            Error::Code::ParseError,
            where.ToString() + ": SpriteSelection needs a label in Arg1 and a sprite in Arg2");
    }
    auto x = NumberArgument(row, 3, 0.5f, where);
    if (!x) return x.error();
    auto y = NumberArgument(row, 4, 0.5f, where);
    if (!y) return y.error();
    auto condition = Condition(row, 5, where);
    if (!condition) return condition.error();
    return std::unique_ptr<Command>(std::make_unique<SelectionCommand>(
        row, Selection::Kind::Sprite, std::move(*condition), *x, *y));
}

base::Result<std::unique_ptr<Command>> CreateSelectionEnd(const ScriptRow& row,
                                                          const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<SelectionEndCommand>(row));
}

}  // namespace

void AddSelectionCommands(CommandTable& table) {
    table.Add("Selection", &CreateSelection);
    table.Add("SpriteSelection", &CreateSpriteSelection);
    table.Add("SelectionEnd", &CreateSelectionEnd);
}

}  // namespace novel
