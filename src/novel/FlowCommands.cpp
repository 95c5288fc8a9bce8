// Jumps, calls, conditions and parameter assignment.
//   Jump Arg1 label            Call Arg1 label            Return
//   If Arg1 condition / ElseIf Arg1 condition / Else / EndIf
//   Param Arg1 "name = expression" (Arg2…Arg6 may hold more assignments, run in order)

#include "base/Log.h"
#include "novel/CommandTable.h"
#include "novel/Engine.h"
#include "novel/Expression.h"

namespace novel {

namespace {

using base::Error;

// The returned lookup holds a reference, so it must not outlive the store. It reads the store at
// each call, so it sees values set after it was made.
ValueLookup LookupIn(const ParameterStore& parameters) {
    return [&parameters](std::string_view name) { return parameters.GetValue(name); };
}

// Serves both Jump and Call; the flag only selects which player method receives the label. A
// failure is logged with the row's location and does not end the scenario here.
class JumpCommand : public Command {
public:
    JumpCommand(const ScriptRow& row, bool isCall) : Command(row), m_isCall(isCall) {}

    void Execute(Engine& engine) override {
        const auto status =
            m_isCall ? engine.player().Call(row().arg(1)) : engine.player().JumpTo(row().arg(1));
        if (!status) {
            base::Log::Error(engine.Where(row()).ToString() + ": " + row().command + ": " +
                             status.error().message);
        }
    }
    void CollectReferences(CommandReferences& references) const override {
        references.labels.push_back(row().arg(1));
    }

private:
    bool m_isCall;
};

// Return with no call to go back to ends the scenario after logging the error.
class ReturnCommand : public Command {
public:
    using Command::Command;
    void Execute(Engine& engine) override {
        if (!engine.player().Return()) {
            base::Log::Error(engine.Where(row()).ToString() +
                             ": Return without a Call; the scenario ends here");
            engine.EndScenario();
        }
    }
};

// If and ElseIf: a condition the If row tests along its chain of branches.
class ConditionCommand : public Command {
public:
    ConditionCommand(const ScriptRow& row, Expression condition)
        : Command(row), m_condition(std::move(condition)) {}

    // An evaluation error or a non-bool result counts as false, so a broken condition moves on to
    // the next branch. Numbers are not converted: with points at 40, the condition "points" is
    // logged and taken as false.
    bool Test(Engine& engine) const {
        auto value = m_condition.Evaluate(LookupIn(engine.parameters()));
        if (!value) {
            // The message needs no location added, because evaluation errors already start with
            // the one given to Parse.
            base::Log::Error(value.error().message + "; taken as false");
            return false;
        }
        if (!value->isBool()) {
            base::Log::Error(m_condition.location().ToString() + ": condition '" +
                             m_condition.text() + "' gives " + Value::TypeName(value->type()) +
                             ", not bool; taken as false");
            return false;
        }
        return value->asBool();
    }

    void CollectReferences(CommandReferences& references) const override {
        // Hands out a pointer to this command's own expression, valid only as long as the command
        // lives.
        references.conditions.push_back(&m_condition);
    }

private:
    Expression m_condition;
};

class IfCommand : public ConditionCommand {
public:
    using ConditionCommand::ConditionCommand;

    // Picks the branch for the whole chain. With If at row 0, ElseIf at 2, Else at 4 and EndIf at
    // 6, a true If carries on at row 1, a true ElseIf sets row 3, and if both are false the Else
    // leads to row 5. Without the Else, row 7 after the EndIf would be next.
    void Execute(Engine& engine) override {
        if (Test(engine)) return;
        const Script& script = *engine.player().script();
        size_t branch = script.NextBranch(engine.player().currentRow());
        while (branch < script.rows().size() && script.rows()[branch].command == "ElseIf") {
            // The cast gives null if the row has no command or one of another type; such a branch
            // is passed over as if its condition were false.
            const auto* elseIf =
                dynamic_cast<const ConditionCommand*>(engine.player().CommandAt(branch));
            if (elseIf && elseIf->Test(engine)) {
                // Goes past the ElseIf row, because executing that row would jump to the EndIf.
                engine.player().SetNextRow(branch + 1);
                return;
            }
            branch = script.NextBranch(branch);
        }
        // An Else or the EndIf: the rows after it run.
        engine.player().SetNextRow(branch < script.rows().size() ? branch + 1 : branch);
    }
};

// ElseIf and Else rows are reached only by running off the end of a taken branch.
class BranchEndCommand : public Command {
public:
    using Command::Command;
    // Lands on the EndIf row itself, whose command does nothing, so the script carries on behind
    // it.
    void Execute(Engine& engine) override {
        const size_t endIf = engine.player().script()->EndIf(engine.player().currentRow());
        engine.player().SetNextRow(endIf);
    }
};

// Keeps its condition for IfCommand, which finds it through the ConditionCommand base and calls
// Test. Its own Execute ignores the condition: by then an earlier branch has run, and the rest of
// the chain must be skipped.
class ElseIfCommand : public ConditionCommand {
public:
    using ConditionCommand::ConditionCommand;
    void Execute(Engine& engine) override {
        engine.player().SetNextRow(engine.player().script()->EndIf(engine.player().currentRow()));
    }
};

// Used for EndIf, which has no effect of its own but is a row that finished branches jump to.
class NothingCommand : public Command {
public:
    using Command::Command;
    void Execute(Engine&) override {}
};

class ParamCommand : public Command {
public:
    ParamCommand(const ScriptRow& row, std::vector<Assignment> assignments)
        : Command(row), m_assignments(std::move(assignments)) {}

    void Execute(Engine& engine) override {
        // Each expression is evaluated just before its own assignment, so later ones see earlier
        // results: after "a = 1", "b = a + 1" gives 2. A failed assignment is logged and the
        // others still run.
        for (const Assignment& assignment : m_assignments) {
            auto value = assignment.value.Evaluate(LookupIn(engine.parameters()));
            if (!value) {
                base::Log::Error(value.error().message);
                continue;
            }
            if (auto status = engine.parameters().TrySet(assignment.name, *value); !status) {
                // Unlike evaluation errors, a refusal from the store gets the row's location added
                // here.
                base::Log::Error(engine.Where(row()).ToString() + ": " + status.error().message);
            }
        }
    }
    void CollectReferences(CommandReferences& references) const override {
        for (const Assignment& assignment : m_assignments) {
            // The pointers lead into m_assignments, so they are valid only while this command
            // exists.
            references.assignments.emplace_back(assignment.name, &assignment.value);
        }
    }

private:
    std::vector<Assignment> m_assignments;
};

base::Result<std::unique_ptr<Command>> NeedsLabel(const ScriptRow& row,
                                                  const SourceLocation& where) {
    return Error::Make(Error::Code::ParseError,
                       where.ToString() + ": " + row.command + " needs a label in Arg1");
}

base::Result<std::unique_ptr<Command>> CreateJump(const ScriptRow& row,
                                                  const SourceLocation& where) {
    if (row.arg(1).empty()) return NeedsLabel(row, where);
    return std::unique_ptr<Command>(std::make_unique<JumpCommand>(row, false));
}

base::Result<std::unique_ptr<Command>> CreateCall(const ScriptRow& row,
                                                  const SourceLocation& where) {
    if (row.arg(1).empty()) return NeedsLabel(row, where);
    return std::unique_ptr<Command>(std::make_unique<JumpCommand>(row, true));
}

base::Result<std::unique_ptr<Command>> CreateReturn(const ScriptRow& row, const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<ReturnCommand>(row));
}

// Shared by If and ElseIf; T must be constructible from a row and an Expression. Parsing here
// means a malformed condition is reported when the command is created, not when the row runs.
template <typename T>
base::Result<std::unique_ptr<Command>> CreateCondition(const ScriptRow& row,
                                                       const SourceLocation& where) {
    if (row.arg(1).empty()) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": " + row.command + " needs a condition in Arg1");
    }
    auto condition = Expression::Parse(row.arg(1), where);
    if (!condition) return condition.error();
    return std::unique_ptr<Command>(std::make_unique<T>(row, std::move(*condition)));
}

base::Result<std::unique_ptr<Command>> CreateElse(const ScriptRow& row, const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<BranchEndCommand>(row));
}

base::Result<std::unique_ptr<Command>> CreateEndIf(const ScriptRow& row, const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<NothingCommand>(row));
}

base::Result<std::unique_ptr<Command>> CreateParam(const ScriptRow& row,
                                                   const SourceLocation& where) {
    std::vector<Assignment> assignments;
    for (int i = 1; i <= ScriptRow::ArgumentCount; ++i) {
        // Gaps are allowed: with Arg1 and Arg3 filled, both assignments are kept in that order.
        if (row.arg(i).empty()) continue;
        auto assignment = Assignment::Parse(row.arg(i), where);
        // One bad assignment refuses the whole row, so a Param command never runs with only some
        // of its assignments.
        if (!assignment) return assignment.error();
        assignments.push_back(std::move(*assignment));
    }
    if (assignments.empty()) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": Param needs 'name = expression' in Arg1");
    }
    return std::unique_ptr<Command>(std::make_unique<ParamCommand>(row, std::move(assignments)));
}

}  // namespace

// IfCommand compares row names with "ElseIf" directly, so renaming that entry means changing the
// comparison too.
void AddFlowCommands(CommandTable& table) {
    table.Add("Jump", &CreateJump);
    table.Add("Call", &CreateCall);
    table.Add("Return", &CreateReturn);
    table.Add("If", &CreateCondition<IfCommand>);
    table.Add("ElseIf", &CreateCondition<ElseIfCommand>);
    table.Add("Else", &CreateElse);
    table.Add("EndIf", &CreateEndIf);
    table.Add("Param", &CreateParam);
}

}  // namespace novel
