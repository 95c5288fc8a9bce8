/*
 * Picks the options for playing a scenario folder out of the program's arguments. Extract sorts
 * them in one pass into the folder, the label, the watch flag and the rest, then checks that they
 * fit together and that the folder exists. The caller's list is replaced only once everything has
 * passed, so after an error it is as it was.
 */
#include "novel/ui/NovelLaunch.h"

#include <filesystem>



namespace novel::ui {

namespace {

base::Error Bad(std::string message) {
    return base::Error::Make(base::Error::Code::InvalidArgument, std::move(message));
}

}  // namespace

const char* NovelLaunchOptions::Usage() {
    return "  --novel DIR        play the scenario sheets in DIR (pictures and sounds in\n"
           "                     DIR/assets) instead of the game\n"
           "  --label LABEL      with --novel: start at this label (default: Start)\n"
           "  --watch            with --novel: when a sheet changes, check the folder and\n"
           "                     play the current label again on the new sheets\n";
}

base::Result<std::optional<NovelLaunchOptions>> NovelLaunchOptions::Extract(
    std::vector<std::string>& arguments) {
    std::optional<std::string> folder;
    std::optional<std::string> label;
    std::vector<std::string> rest;
    bool watch = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--watch") {
            if (watch) return Bad("--watch is given twice");
            watch = true;
            continue;
        }
        // Points at the option that takes the next argument as its value. The optional also serves
        // as the check for repeats, as it is filled once the flag has been seen.
        std::optional<std::string>* target = nullptr;
        if (argument == "--novel") target = &folder;
        if (argument == "--label") target = &label;
        if (!target) {
            rest.push_back(argument);
            continue;
        }
        if (*target) return Bad(argument + " is given twice");
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            return Bad(argument + " needs a value");
        }
        *target = arguments[++i];
    }
    if (!folder) {
        if (label) return Bad("--label needs --novel DIR");
        if (watch) return Bad("--watch needs --novel DIR");
        // A success that holds nothing, which callers can tell from an error.
        return std::optional<NovelLaunchOptions>();
    }
    std::error_code error;
    // With an error code, a path that can't be examined gives false instead of throwing.
    if (!std::filesystem::is_directory(*folder, error)) {
        return Bad("--novel wants a scenario folder, not '" + *folder + "'");
    }
    arguments = std::move(rest);
    NovelLaunchOptions options;
    options.folder = std::move(*folder);
    options.label = label.value_or("");
    options.watch = watch;
    return std::optional<NovelLaunchOptions>(std::move(options));
}

}  // namespace novel::ui
