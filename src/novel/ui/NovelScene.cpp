/*
 * Turns a folder of sheets into one script: one builder takes the sheets in the order they were
 * read, its complaints go to the log, and the result is built whole or, failing that, in part.
 */
#include "novel/ui/NovelScene.h"

#include <memory>

#include "base/Log.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"

namespace novel::ui {

base::Result<std::shared_ptr<const Script>> LoadScenarioFolder(const std::filesystem::path& folder) {
    // Given an error code, is_directory returns false instead of throwing, so a path it cannot
    // examine also ends as NotFound.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no scenario folder " + folder.string());
    }
    auto sheets = ScenarioChecker::ReadFolders({folder});
    if (!sheets) return sheets.error();
    if (sheets->empty()) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no sheet (*.tsv) in " + folder.string());
    }
    ScriptBuilder builder;
    for (const auto& sheet : *sheets) builder.AddSheet(sheet.name, sheet.text);
    for (const auto& diagnostic : builder.diagnostics()) {
        base::Log::Error("novel: " + diagnostic.ToString());
    }
    auto script = builder.Build();
    if (script) return std::move(*script);
    return builder.BuildPartial();
}

}  // namespace novel::ui
