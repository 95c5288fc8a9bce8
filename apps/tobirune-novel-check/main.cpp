// tobirune-novel-check: loads every scenario and parameter sheet under the given folders and
// reports each problem as "file:line: message". Exits 0 when there is none, 1 when there are
// problems, 2 on a usage or read error. Pictures, sounds and voices are looked for under
// --assets DIR, or by default in the "assets" folder of a single scenario folder, which is where
// `tobirune --novel` reads them.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "novel/FolderAssetFileManager.h"
#include "novel/ScenarioChecker.h"

namespace {

void PrintUsage(std::ostream& out = std::cerr) {
    out << "usage: tobirune-novel-check [--assets DIR] [--allow-command NAME[,NAME…]]… "
           "DIR…\n"
           "  --assets DIR         check that pictures, sounds and voices exist under DIR\n"
           "                       (default: DIR/assets of a single scenario folder)\n"
           "  --allow-command N    accept the game's own command N (repeatable, or a\n"
           "                       comma-separated list)\n";
}

}  // namespace

// Arguments are handled strictly left to right, so --help or a bad option ends the run before any
// sheet is read, and folders may stand between options.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders;
    // Owned here, while the checker gets only the raw pointer. Declared before the checker so that
    // it is destroyed after it.
    std::unique_ptr<novel::FolderAssetFileManager> assets;
    novel::ScenarioChecker checker;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            PrintUsage(std::cout);
            return 0;
        }
        if (argument == "--assets" || argument == "--allow-command") {
            if (i + 1 >= argc) {
                PrintUsage();
                return 2;
            }
            // Advancing i here keeps the loop from taking the value as a folder. The value is
            // taken as it stands, even when it begins with "--".
            const std::string value = argv[++i];
            if (argument == "--assets") {
                if (!std::filesystem::is_directory(value)) {
                    std::cerr << "tobirune-novel-check: " << value << " is not a folder\n";
                    return 2;
                }
                // A repeated --assets destroys the earlier manager, so SetAssets has to follow
                // each assignment.
                assets = std::make_unique<novel::FolderAssetFileManager>(value);
                checker.SetAssets(assets.get());
            } else {
                // Splits at commas and skips empty names. For "a,,b" it allows "a" (0 to 1), skips
                // the empty piece at 2, allows "b" (3 to 4), then stops as start becomes 5, past
                // the size of 4.
                size_t start = 0;
                while (start <= value.size()) {
                    size_t comma = value.find(',', start);
                    if (comma == std::string::npos) comma = value.size();
                    if (comma > start) checker.AllowCommand(value.substr(start, comma - start));
                    start = comma + 1;
                }
            }
            continue;
        }
        if (argument.starts_with("--")) {
            PrintUsage();
            return 2;
        }
        // Normalising works on the text alone: "a/./b/../c" becomes "a/c" without a look at the
        // disk.
        folders.push_back(std::filesystem::path(argument).lexically_normal());
    }
    if (folders.empty()) {
        PrintUsage();
        return 2;
    }

    if (!assets) {
        std::error_code error;
        const auto beside = folders.front() / "assets";
        // The error_code overload makes a failed lookup count as "no such folder" instead of
        // throwing. Going without assets prints a note but leaves the exit code alone.
        if (folders.size() == 1 && std::filesystem::is_directory(beside, error)) {
            assets = std::make_unique<novel::FolderAssetFileManager>(beside);
            checker.SetAssets(assets.get());
        } else {
            std::cerr << "tobirune-novel-check: pictures, sounds and voices are not checked "
                         "(give --assets DIR)\n";
        }
    }
    auto sheets = novel::ScenarioChecker::ReadFolders(folders);
    if (!sheets) {
        std::cerr << "tobirune-novel-check: " << sheets.error().message << "\n";
        return 2;
    }
    // Finding no sheets is an error, so a mistyped folder can't pass as one without problems.
    if (sheets->empty()) {
        std::cerr << "tobirune-novel-check: no .tsv sheets found\n";
        return 2;
    }
    const novel::Diagnostics diagnostics = checker.Check(*sheets);
    // Problems go to stdout and the summary to stderr, so piped output holds problem lines only.
    for (const auto& diagnostic : diagnostics) std::cout << diagnostic.ToString() << "\n";
    std::cerr << sheets->size() << " sheet(s) checked, " << diagnostics.size() << " problem(s)\n";
    return diagnostics.empty() ? 0 : 1;
}
