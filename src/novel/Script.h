#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "novel/ParameterDeclaration.h"
#include "novel/SourceLocation.h"

namespace novel {

// One command or text row of a scenario sheet, exactly as written (cells trimmed of ASCII
// spaces, except the text, which is kept as is).
struct ScriptRow {
    static constexpr int ArgumentCount = 6;

    std::string command;  // empty for a text row
    // Arg1 onwards, up to the last one written (most rows use one or two).
    std::vector<std::string> arguments;
    std::string waitType;
    std::string text;
    std::string pageControl;
    std::string voice;
    int file = 0;  // index into Script::files()
    int line = 0;  // 1-based line in that file

    // Arg1 is arg(1). Out of range gives the empty string.
    const std::string& arg(int number) const;
    bool isText() const { return command.empty(); }
};

struct ScriptLabel {
    std::string name;
    size_t firstRow = 0;  // the row after the label row; may equal the end of its file
    int file = 0;         // index into Script::files()
    SourceLocation location;
};

// A whole scenario, parsed once and never changed: the rows of every sheet in load order,
// the labels that point into them, the declared parameters, and the If blocks already paired.
// Falling off the last row of a sheet ends the scenario; it never runs into the next sheet.
class Script {
public:
    const std::vector<ScriptRow>& rows() const { return m_rows; }
    const std::vector<std::string>& files() const { return m_files; }
    const std::vector<ScriptLabel>& labels() const { return m_labels; }
    const std::vector<ParameterDeclaration>& parameters() const { return m_parameters; }

    // Accepts "Name" or "*Name".
    const ScriptLabel* FindLabel(std::string_view name) const;
    const ParameterDeclaration* FindParameter(std::string_view name) const;

    SourceLocation LocationOf(size_t row) const;
    // One past the last row of the sheet with index `file`.
    size_t EndOfFile(int file) const { return m_fileEnds[static_cast<size_t>(file)]; }
    // The label a row stands under, or -1 for rows before a sheet's first label.
    int LabelOf(size_t row) const { return m_rowLabel[row]; }
    // For If, ElseIf and Else rows: the row of the next ElseIf, Else or EndIf of the block.
    size_t NextBranch(size_t row) const { return m_nextBranch[row]; }
    // For If, ElseIf and Else rows: the EndIf row of the block.
    size_t EndIf(size_t row) const { return m_endIf[row]; }
    // For text rows: how many text rows come before it under the same label. With the label
    // this keys read marks, so they survive edits elsewhere in the sheets.
    int TextOrdinal(size_t row) const { return m_textOrdinal[row]; }
    // "Label#ordinal" for a text row (the file name stands in for a missing label).
    std::string ReadKey(size_t row) const;

private:
    friend class ScriptBuilder;

    std::vector<ScriptRow> m_rows;
    std::vector<std::string> m_files;
    std::vector<size_t> m_fileEnds;
    std::vector<ScriptLabel> m_labels;
    std::unordered_map<std::string, size_t> m_labelIndex;
    std::vector<ParameterDeclaration> m_parameters;
    std::unordered_map<std::string, size_t> m_parameterIndex;
    std::vector<int> m_rowLabel;
    std::vector<size_t> m_nextBranch;
    std::vector<size_t> m_endIf;
    std::vector<int> m_textOrdinal;
};

}  // namespace novel
