/*
 * Parses tab-separated sheets into one Script. AddSheet looks at the header to tell a scenario
 * sheet from a parameter sheet, and appends what it reads to vectors shared by the whole script,
 * so row numbers, labels and parameters run across sheets. Mistakes are collected as diagnostics
 * and reading goes on, which lets one pass report many of them. Build refuses to hand over a
 * script once anything was reported, while BuildPartial hands it over regardless. Handing over
 * empties the builder, so it has to be the last step.
 */
#include "novel/ScriptBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "novel/Value.h"

namespace novel {

using base::Error;
using base::Result;

namespace {

// Marks a row with no branch target. Rows other than If, ElseIf and Else keep it, and so does a
// branch that was rejected.
constexpr size_t NoRow = static_cast<size_t>(-1);

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Gives the first matching column, or -1, which Cell turns into an empty cell. That way an
// optional column can be left out of a sheet without special handling.
int FindColumn(const std::vector<std::string_view>& header, std::string_view name) {
    for (size_t i = 0; i < header.size(); ++i) {
        if (SameName(TrimSpaces(header[i]), name)) return static_cast<int>(i);
    }
    return -1;
}

// A row may have fewer cells than the header; the cells it lacks read as empty.
std::string_view Cell(const std::vector<std::string_view>& cells, int column) {
    if (column < 0 || static_cast<size_t>(column) >= cells.size()) return {};
    return cells[static_cast<size_t>(column)];
}

bool IsParameterName(std::string_view name) {
    if (name.empty()) return false;
    const auto start = static_cast<unsigned char>(name.front());
    if (std::isdigit(start)) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so names in other scripts are
        // accepted without being decoded.
        if (!(std::isalnum(u) || u == '_' || u >= 0x80)) return false;
    }
    return name != "true" && name != "false" && name != "and" && name != "or" && name != "not";
}

}  // namespace

ScriptBuilder::ScriptBuilder() : m_script(std::make_unique<Script>()) {}
ScriptBuilder::~ScriptBuilder() = default;

// The file must already be in m_files, which is why AddSheet registers the name before anything
// can go wrong.
void ScriptBuilder::Report(int file, int line, std::string message) {
    m_diagnostics.push_back(
        {SourceLocation{m_script->m_files[static_cast<size_t>(file)], line}, std::move(message)});
}

void ScriptBuilder::AddSheet(std::string_view fileName, std::string_view text) {
    const int file = static_cast<int>(m_script->m_files.size());
    m_script->m_files.emplace_back(fileName);

    const size_t valid = ValidUtf8Prefix(text);
    if (valid != text.size()) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + valid, '\n'));
        Report(file, line, "the sheet is not valid UTF-8 here; save it as UTF-8");
        // m_fileEnds needs exactly one entry per sheet, on this early exit too, or later sheets
        // would get the wrong end. A rejected sheet has no rows, so its end equals its start.
        m_script->m_fileEnds.push_back(m_script->m_rows.size());
        return;
    }

    TsvReader reader(text);
    std::vector<std::string_view> header;
    if (!reader.Next(header)) {
        Report(file, 0, "the sheet is empty; it needs a header row");
    } else if (FindColumn(header, "Command") >= 0) {
        AddScenarioSheet(file, reader, header);
    } else if (FindColumn(header, "Name") >= 0 && FindColumn(header, "Type") >= 0) {
        AddParameterSheet(file, reader, header);
    } else {
        Report(file, 1,
               "the header row has neither a Command column (scenario sheet) nor Name and Type "
               "columns (parameter sheet)");
    }
    // A parameter sheet adds no rows, so it becomes an empty range that ends where the sheet
    // before it ended.
    m_script->m_fileEnds.push_back(m_script->m_rows.size());
}

void ScriptBuilder::AddScenarioSheet(int file, TsvReader& reader,
                                     const std::vector<std::string_view>& header) {
    Script& script = *m_script;
    const int commandColumn = FindColumn(header, "Command");
    std::array<int, ScriptRow::ArgumentCount> argumentColumns{};
    for (int i = 0; i < ScriptRow::ArgumentCount; ++i) {
        // Columns are found by their names, Arg1 to Arg6, so their order in the sheet does not
        // matter.
        argumentColumns[static_cast<size_t>(i)] = FindColumn(header, "Arg" + std::to_string(i + 1));
    }
    const int waitTypeColumn = FindColumn(header, "WaitType");
    const int textColumn = FindColumn(header, "Text");
    const int pageControlColumn = FindColumn(header, "PageCtrl");
    const int voiceColumn = FindColumn(header, "Voice");

    const size_t firstRow = script.m_rows.size();
    // Starts afresh for each sheet: rows before its first label never count as part of the
    // previous sheet's last label.
    int currentLabel = -1;
    int textOrdinal = 0;
    std::vector<std::string_view> cells;
    while (reader.Next(cells)) {
        const int line = reader.line();
        const std::string_view command = TrimSpaces(Cell(cells, commandColumn));
        if (command.starts_with("//")) continue;

        if (command.starts_with('*')) {
            const std::string name(TrimSpaces(command.substr(1)));
            if (name.empty()) {
                Report(file, line, "a label row needs a name after '*'");
                continue;
            }
            // The index is shared by the whole script, so a label must be unique across sheets.
            // After a duplicate, currentLabel is unchanged and the following rows still belong to
            // the label before it.
            const auto existing = script.m_labelIndex.find(name);
            if (existing != script.m_labelIndex.end()) {
                Report(file, line,
                       "duplicate label '*" + name + "': already defined at " +
                           script.m_labels[existing->second].location.ToString());
                continue;
            }
            script.m_labelIndex.emplace(name, script.m_labels.size());
            // A label takes up no row itself. After five stored rows its first row is 5, the next
            // one to be pushed; if none follows in this sheet, that equals the sheet's end.
            script.m_labels.push_back(
                {name, script.m_rows.size(), file, SourceLocation{script.m_files[file], line}});
            currentLabel = static_cast<int>(script.m_labels.size()) - 1;
            textOrdinal = 0;
            continue;
        }

        ScriptRow row;
        row.command = std::string(command);
        std::array<std::string_view, ScriptRow::ArgumentCount> arguments;
        // Remembers the last filled argument, not how many are filled. With only Arg1 and Arg3
        // written it ends at 3, so the empty Arg2 is kept and arg(3) still finds its value.
        size_t written = 0;
        for (size_t i = 0; i < arguments.size(); ++i) {
            arguments[i] = TrimSpaces(Cell(cells, argumentColumns[i]));
            if (!arguments[i].empty()) written = i + 1;
        }
        row.arguments.assign(arguments.begin(), arguments.begin() + static_cast<long>(written));
        row.waitType = std::string(TrimSpaces(Cell(cells, waitTypeColumn)));
        // Not trimmed, as spaces in spoken text may be intended; the checks below trim only for
        // their own test.
        row.text = std::string(Cell(cells, textColumn));
        row.pageControl = std::string(TrimSpaces(Cell(cells, pageControlColumn)));
        row.voice = std::string(TrimSpaces(Cell(cells, voiceColumn)));
        row.file = file;
        row.line = line;

        if (row.command.empty()) {
            bool anything = !TrimSpaces(row.text).empty() || !row.voice.empty() ||
                            !row.pageControl.empty() || !row.waitType.empty();
            for (const auto& argument : row.arguments) anything = anything || !argument.empty();
            if (!anything) continue;  // a blank row
            // A voice alone is enough for a text row. What is left here has only arguments, a wait
            // type or a page control, which mean nothing without a command or text.
            if (TrimSpaces(row.text).empty() && row.voice.empty()) {
                Report(file, line, "the row has no command and no text");
                continue;
            }
        }

        // Read before the row is moved into the script, since its command cannot be relied on
        // afterwards.
        const bool isText = row.command.empty();
        script.m_rows.push_back(std::move(row));
        // This vector and the three below run parallel to m_rows and are indexed by row number, so
        // a stored row must add one entry to each. Text rows count 0, 1, 2 under their label;
        // other rows get -1.
        script.m_rowLabel.push_back(currentLabel);
        script.m_textOrdinal.push_back(isText ? textOrdinal++ : -1);
        script.m_nextBranch.push_back(NoRow);
        script.m_endIf.push_back(NoRow);
    }
    PairBlocks(firstRow, script.m_rows.size());
}

// Pairs If, ElseIf, Else and EndIf within one sheet, so that running a block needs no scan.
void ScriptBuilder::PairBlocks(size_t firstRow, size_t endRow) {
    Script& script = *m_script;
    struct Open {
        size_t ifRow;
        std::vector<size_t> branches;  // If, then each ElseIf and Else
        bool sawElse = false;
    };
    // A stack with the innermost block at the back, so ElseIf, Else and EndIf go to the nearest
    // open If and blocks can be nested.
    std::vector<Open> open;
    for (size_t row = firstRow; row < endRow; ++row) {
        const ScriptRow& r = script.m_rows[row];
        const std::string& command = r.command;
        if (command == "If") {
            open.push_back({row, {row}});
        } else if (command == "ElseIf" || command == "Else") {
            if (open.empty()) {
                Report(r.file, r.line, command + " without an If before it");
                continue;
            }
            // Catches an ElseIf after Else as well as a second Else. The rejected row is not
            // linked into the block.
            if (open.back().sawElse) {
                Report(r.file, r.line,
                       command + " after Else in the If block of line " +
                           std::to_string(script.m_rows[open.back().ifRow].line));
                continue;
            }
            script.m_nextBranch[open.back().branches.back()] = row;
            open.back().branches.push_back(row);
            open.back().sawElse = command == "Else";
        } else if (command == "EndIf") {
            if (open.empty()) {
                Report(r.file, r.line, "EndIf without an If before it");
                continue;
            }
            // With If on row 4, Else on 6 and EndIf on 9, row 4 leads to 6 and row 6 to 9, and
            // both have 9 as their EndIf.
            script.m_nextBranch[open.back().branches.back()] = row;
            for (const size_t branch : open.back().branches) script.m_endIf[branch] = row;
            open.pop_back();
        }
    }
    for (const Open& block : open) {
        const ScriptRow& r = script.m_rows[block.ifRow];
        Report(r.file, r.line, "If without a matching EndIf in this sheet");
        // Leave the block runnable: its branches end where the sheet ends.
        for (const size_t branch : block.branches) {
            // Only the last branch still lacks a target; the earlier ones were linked when the
            // next branch was met. endRow is one past the sheet's last row.
            if (script.m_nextBranch[branch] == NoRow) script.m_nextBranch[branch] = endRow;
            script.m_endIf[branch] = endRow;
        }
    }
}

// Checks the name, then the type, the default and last the duplicate. The first failure skips the
// row, so a faulty row is reported once.
void ScriptBuilder::AddParameterSheet(int file, TsvReader& reader,
                                      const std::vector<std::string_view>& header) {
    Script& script = *m_script;
    const int nameColumn = FindColumn(header, "Name");
    const int typeColumn = FindColumn(header, "Type");
    const int defaultColumn = FindColumn(header, "Default");
    std::vector<std::string_view> cells;
    while (reader.Next(cells)) {
        const int line = reader.line();
        const std::string name(TrimSpaces(Cell(cells, nameColumn)));
        if (name.empty() || name.starts_with("//")) continue;
        if (!IsParameterName(name)) {
            Report(file, line,
                   "'" + name +
                       "' is not a parameter name (letters, digits and '_', not starting "
                       "with a digit)");
            continue;
        }
        const std::string_view typeName = TrimSpaces(Cell(cells, typeColumn));
        std::string lowered(typeName);
        // The type is matched in lower case, so "Int" works, while the message quotes it as
        // written.
        for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto type = Value::TypeFromName(lowered);
        if (!type) {
            Report(file, line,
                   "parameter '" + name + "' has type '" + std::string(typeName) +
                       "'; use int, float, bool or string");
            continue;
        }
        const std::string_view rawDefault = Cell(cells, defaultColumn);
        // Spaces are part of a string default, but only noise around a number or a bool.
        const std::string_view defaultText =
            *type == Value::Type::String ? rawDefault : TrimSpaces(rawDefault);
        std::optional<Value> value;
        // An empty default means 0, 0.0 or false. For a string, empty is a value like any other
        // and goes through Parse.
        if (defaultText.empty() && *type != Value::Type::String) {
            value = *type == Value::Type::Int     ? Value(std::int64_t{0})
                    : *type == Value::Type::Float ? Value(0.0)
                                                  : Value(false);
        } else {
            value = Value::Parse(*type, defaultText);
        }
        if (!value) {
            Report(file, line,
                   "parameter '" + name + "': default '" + std::string(defaultText) +
                       "' is not a " + Value::TypeName(*type));
            continue;
        }
        const auto existing = script.m_parameterIndex.find(name);
        // The first declaration stays in force, even when it came from another sheet.
        if (existing != script.m_parameterIndex.end()) {
            Report(file, line,
                   "duplicate parameter '" + name + "': already declared at " +
                       script.m_parameters[existing->second].location.ToString());
            continue;
        }
        // The size before the push is the index the new entry will get, so this must stay ahead of
        // push_back.
        script.m_parameterIndex.emplace(name, script.m_parameters.size());
        script.m_parameters.push_back(
            {name, *type, std::move(*value), SourceLocation{script.m_files[file], line}});
    }
}

// On failure the error holds one diagnostic per line and the script stays in the builder, so
// BuildPartial can still be called.
Result<std::shared_ptr<const Script>> ScriptBuilder::Build() {
    if (!m_diagnostics.empty()) {
        std::string message;
        for (const auto& diagnostic : m_diagnostics) {
            if (!message.empty()) message += '\n';
            message += diagnostic.ToString();
        }
        return Error::Make(Error::Code::ParseError, std::move(message));
    }
    return BuildPartial();
}

std::shared_ptr<const Script> ScriptBuilder::BuildPartial() {
    // The script lives for the whole play: give back what the vectors grew in advance.
    Script& script = *m_script;
    script.m_rows.shrink_to_fit();
    script.m_rowLabel.shrink_to_fit();
    script.m_nextBranch.shrink_to_fit();
    script.m_endIf.shrink_to_fit();
    script.m_textOrdinal.shrink_to_fit();
    // Leaves m_script null. Another AddSheet or build after this would dereference it.
    return std::shared_ptr<const Script>(std::move(m_script));
}

}  // namespace novel
