#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "novel/Diagnostic.h"
#include "novel/Script.h"
#include "novel/Tsv.h"

namespace novel {

// Reads scenario sheets and parameter sheets (UTF-8 TSV with a header row) into one Script.
//
// A sheet whose header has a "Command" column is a scenario sheet; one with "Name" and
// "Type" columns is a parameter sheet. Column names match without regard to case; unknown
// columns are ignored. In a scenario sheet a Command cell "*Name" starts a label, a Command
// cell starting with "//" makes the row a comment, and a row with no command is a text row.
// Every problem is collected with its file and line, so a writer sees all of them at once.
class ScriptBuilder {
public:
    ScriptBuilder();
    ~ScriptBuilder();
    ScriptBuilder(const ScriptBuilder&) = delete;
    ScriptBuilder& operator=(const ScriptBuilder&) = delete;

    // `fileName` is how messages name the sheet. Problems go to diagnostics(); the rows that
    // could be read are kept.
    void AddSheet(std::string_view fileName, std::string_view text);

    const Diagnostics& diagnostics() const { return m_diagnostics; }

    // The script, or ParseError listing every diagnostic (one per line) when there was any.
    // The builder is spent afterwards.
    base::Result<std::shared_ptr<const Script>> Build();
    // The rows that could be read, whatever the diagnostics say; for tools that go on checking.
    std::shared_ptr<const Script> BuildPartial();

private:
    void AddScenarioSheet(int file, TsvReader& reader, const std::vector<std::string_view>& header);
    void AddParameterSheet(int file, TsvReader& reader,
                           const std::vector<std::string_view>& header);
    void PairBlocks(size_t firstRow, size_t endRow);
    void Report(int file, int line, std::string message);

    std::unique_ptr<Script> m_script;
    Diagnostics m_diagnostics;
};

}  // namespace novel
