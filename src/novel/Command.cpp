/*
 * Gives commands their default answers, so a subclass overrides only what it needs: a plain row
 * neither holds the scenario nor reports references. NumberArgument is the shared reader for
 * numeric cells.
 */
#include "novel/Command.h"

#include "novel/Value.h"

namespace novel {

bool Command::IsWaiting(Engine&, double) { return false; }

bool Command::WaitsForPlayerOnly(const Engine&) const { return false; }

void Command::CollectReferences(CommandReferences&) const {}

base::Result<float> NumberArgument(const ScriptRow& row, int number, float fallback,
                                   const SourceLocation& where) {
    const std::string& text = row.arg(number);
    if (text.empty()) return fallback;
    const auto value = Value::Parse(Value::Type::Float, text);
    // Exactly 1000000 passes; 1000001 fails with the same message as text that does not parse.
    if (!value || value->asFloat() < -1e6 || value->asFloat() > 1e6) {
        return base::Error::Make(base::Error::Code::ParseError,
                                 where.ToString() + ": " + row.command + ": Arg" +
                                     std::to_string(number) + " '" + text + "' is not a number");
    }
    return static_cast<float>(value->asFloat());
}

}  // namespace novel
