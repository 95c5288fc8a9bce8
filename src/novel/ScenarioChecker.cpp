/*
 * Finds mistakes in scenario sheets without playing them. Check loads all sheets into one script,
 * makes each row into its command, asks that command which labels, expressions, parameters and
 * assets it refers to, and tests these against the script. A second pass looks for choices that no
 * SelectionEnd closes, and the findings are then sorted by file and line. ReadFolders gathers
 * sheets from disk in the form Check takes. DidYouMean adds spelling hints to the messages, also
 * for CheckLabel, which tests a single label.
 */
#include "novel/ScenarioChecker.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "novel/Command.h"
#include "novel/CommandTable.h"
#include "novel/Expression.h"
#include "novel/ScriptBuilder.h"

namespace novel {

using base::Error;

namespace {

// Factory messages start with "file:line: "; the diagnostic keeps the location apart.
std::string WithoutLocation(const std::string& message, const SourceLocation& where) {
    // Only this row's own location is cut: for a row at "a.tsv:12", "a.tsv:12: bad number" becomes
    // "bad number". A message that begins otherwise is kept whole.
    const std::string prefix = where.ToString() + ": ";
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

// Edit distance, for "did you mean" hints on misspelt names.
size_t Distance(std::string_view a, std::string_view b) {
    // Two rows of the edit table are enough. While row i is filled, previous[j] holds the distance
    // from the first i-1 bytes of a to the first j bytes of b. Bytes are compared, so one
    // non-ASCII letter may count as several edits.
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of a deletion, an insertion and a substitution wins. "Jmp" to "Jump"
            // costs 1; two swapped letters, as in "Jupm", cost 2.
            const size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row moves into previous, which is why the result is read from there. With
        // an empty a the loop never runs and the result is the length of b.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates,
                       std::string_view prefix) {
    const std::string* best = nullptr;
    // Starting at 3 with a strict comparison accepts at most two edits, and lets the earliest
    // candidate win a tie.
    size_t bestDistance = 3;
    for (const std::string& candidate : candidates) {
        // An empty candidate would be within two edits of any one- or two-letter name. The length
        // limit bounds the cost, which grows with the product of both lengths.
        if (candidate.empty() || name.size() > 64 || candidate.size() > 64) continue;
        const size_t distance = Distance(name, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    if (!best) return {};
    return " (did you mean '" + std::string(prefix) + *best + "'?)";
}

base::Status CheckLabel(const Script& script, const std::string& label) {
    if (script.FindLabel(label)) return base::Ok();
    constexpr size_t Listed = 20;
    std::vector<std::string> labels;
    std::string list;
    for (const auto& known : script.labels()) {
        labels.push_back(known.name);
        // Every label goes into labels for the hint, but only the first 20 into the message. With
        // 25 labels the text ends in an ellipsis, and the hint can still name the 25th.
        if (labels.size() <= Listed) list += (list.empty() ? "" : ", ") + known.name;
    }
    if (labels.size() > Listed) list += ", …";
    return base::Error::Make(base::Error::Code::NotFound,
                             "no label '" + label + "'" + DidYouMean(label, labels) +
                                 "; its labels are " + (list.empty() ? "none" : list));
}

Diagnostics ScenarioChecker::Check(const std::vector<SheetText>& sheets) const {
    ScriptBuilder builder;
    for (const SheetText& sheet : sheets) builder.AddSheet(sheet.name, sheet.text);
    Diagnostics diagnostics = builder.diagnostics();
    const std::shared_ptr<const Script> script = builder.BuildPartial();

    // Answers with declared types, so expressions are checked without any parameter having a
    // value.
    const TypeLookup types = [&script](std::string_view name) -> std::optional<Value::Type> {
        const ParameterDeclaration* declaration = script->FindParameter(name);
        if (!declaration) return std::nullopt;
        return declaration->type;
    };
    const CommandTable& table = CommandTable::BuiltIn();
    std::vector<std::string> commandNames = table.names();
    // Commands the game adds join the candidates, so a misspelling of one of them gets a hint too.
    commandNames.insert(commandNames.end(), m_allowed.begin(), m_allowed.end());
    std::vector<std::string> labelNames;
    for (const ScriptLabel& label : script->labels()) labelNames.push_back(label.name);
    std::vector<std::string> parameterNames;
    for (const auto& parameter : script->parameters()) parameterNames.push_back(parameter.name);

    for (size_t index = 0; index < script->rows().size(); ++index) {
        const ScriptRow& row = script->rows()[index];
        const SourceLocation where = script->LocationOf(index);
        const auto report = [&](std::string message) {
            diagnostics.push_back({where, std::move(message)});
        };
        // This comes before the table lookup, so rows with an allowed command are not made into
        // commands and their references are not examined.
        if (m_allowed.contains(row.command)) continue;
        const CommandFactory factory = table.Find(row.command);
        if (!factory) {
            report("unknown command '" + row.command + "'" + DidYouMean(row.command, commandNames));
            continue;
        }
        // A row that cannot be made gets this one report, as there is no command to ask for
        // references.
        auto command = factory(row, where);
        if (!command) {
            report(WithoutLocation(command.error().message, where));
            continue;
        }

        CommandReferences references;
        (*command)->CollectReferences(references);
        for (const std::string& label : references.labels) {
            if (!script->FindLabel(label)) {
                report("no label '*" + label + "' to go to" + DidYouMean(label, labelNames, "*"));
            }
        }
        for (const Expression* condition : references.conditions) {
            auto type = condition->InferType(types);
            if (!type) {
                std::string message = WithoutLocation(type.error().message, where);
                // An unknown name gets the same hint as elsewhere.
                for (const std::string& used : condition->names()) {
                    // The hint is added only for an undeclared name that the message itself
                    // quotes, so an error about something else does not gain a misleading
                    // suggestion.
                    if (!script->FindParameter(used) &&
                        message.find("'" + used + "'") != std::string::npos) {
                        message += DidYouMean(used, parameterNames);
                        break;
                    }
                }
                report(std::move(message));
            } else if (*type != Value::Type::Bool) {
                report("condition '" + condition->text() + "' gives " + Value::TypeName(*type) +
                       ", not bool");
            }
        }
        for (const auto& [name, value] : references.assignments) {
            const ParameterDeclaration* target = script->FindParameter(name);
            // An undeclared target does not end the check: the expression is still examined, so
            // one assignment can give two reports. That is why the type test below asks for target
            // first.
            if (!target) {
                report("parameter '" + name + "' is not declared in a parameter sheet" +
                       DidYouMean(name, parameterNames));
            }
            // Types must match, except that an Int may go into a Float parameter; a Float into an
            // Int is reported.
            auto type = value->InferType(types);
            if (!type) {
                report(WithoutLocation(type.error().message, where));
            } else if (target && *type != target->type &&
                       !(target->type == Value::Type::Float && *type == Value::Type::Int)) {
                report("parameter '" + name + "' is " + Value::TypeName(target->type) + ", but '" +
                       value->text() + "' gives " + Value::TypeName(*type));
            }
        }
        for (const std::string& name : references.interpolated) {
            if (!script->FindParameter(name)) {
                report("{" + name + "}: parameter '" + name + "' is not declared" +
                       DidYouMean(name, parameterNames));
            }
        }
        if (m_assets) {
            for (const std::string& asset : references.assets) {
                if (asset.empty()) continue;
                // The form of the path is tested first, so Exists is asked only about paths that
                // pass.
                if (!AssetFileManager::IsSafePath(asset)) {
                    report("asset path '" + asset + "' must be relative, without '..'");
                } else if (!m_assets->Exists(asset)) {
                    report("missing asset '" + asset + "'");
                }
            }
        }
    }
    // Choices gathered but never offered: no SelectionEnd before the next label or the end of
    // the sheet.
    std::optional<size_t> pendingChoice;
    // Runs one step past the last row, so that a choice still open at the end of the script is
    // reported as well.
    for (size_t index = 0; index <= script->rows().size(); ++index) {
        const bool atEnd = index == script->rows().size();
        const bool boundary =
            atEnd || (index > 0 && (script->rows()[index].file != script->rows()[index - 1].file ||
                                    script->LabelOf(index) != script->LabelOf(index - 1)));
        if (boundary && pendingChoice) {
            // The report points at the first choice of the group, as later ones do not replace it:
            // three choices in a row without a SelectionEnd give one message.
            diagnostics.push_back({script->LocationOf(*pendingChoice),
                                   "this choice is never offered: no SelectionEnd follows it "
                                   "under its label"});
            pendingChoice.reset();
        }
        // Must stay between the boundary test, which needs the extra step, and the row access
        // below, which would read past the end.
        if (atEnd) break;
        const std::string& command = script->rows()[index].command;
        if ((command == "Selection" || command == "SpriteSelection") && !pendingChoice) {
            pendingChoice = index;
        } else if (command == "SelectionEnd") {
            pendingChoice.reset();
        }
    }

    // A stable sort keeps findings on the same line in the order they were added: the builder's,
    // then the row checks, then open choices.
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const auto& a, const auto& b) {
        return a.location.file != b.location.file ? a.location.file < b.location.file
                                                  : a.location.line < b.location.line;
    });
    return diagnostics;
}

// Any folder or file that fails ends the whole read with an error, so a check does not run on part
// of the sheets.
base::Result<std::vector<SheetText>> ScenarioChecker::ReadFolders(
    const std::vector<std::filesystem::path>& folders) {
    std::vector<SheetText> sheets;
    for (const auto& folder : folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            return Error::Make(Error::Code::NotFound, folder.string() + " is not a folder");
        }
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".tsv") {
                files.push_back(it->path());
            }
        }
        // A failed step also ends the loop, so this test tells a broken walk from a finished one.
        if (error)
            return Error::Make(Error::Code::IoError, folder.string() + ": " + error.message());
        // Directory order is unspecified; sorting makes it repeatable within a folder, while the
        // folders keep the order given.
        std::sort(files.begin(), files.end());
        // For folder "data/scenario" the base is "data", and "data/scenario/ch1/a.tsv" is named
        // "scenario/ch1/a.tsv". A bare "scenario" has no parent, so "." gives the same name.
        const std::filesystem::path base =
            folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
        for (const auto& file : files) {
            // Binary mode hands over the bytes unchanged, line endings included.
            std::ifstream stream(file, std::ios::binary);
            if (!stream) return Error::Make(Error::Code::IoError, "cannot read " + file.string());
            std::string text((std::istreambuf_iterator<char>(stream)),
                             std::istreambuf_iterator<char>());
            sheets.push_back(
                {std::filesystem::relative(file, base, error).generic_string(), std::move(text)});
        }
    }
    return sheets;
}

}  // namespace novel
