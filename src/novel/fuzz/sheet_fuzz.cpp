// Feeds random bytes to the sheet parser, as a scenario sheet and as a parameter sheet, and
// makes commands of whatever parsed, as the engine does when a play starts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "novel/Engine.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad rows are logged; the console would only slow the run down.
    base::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the kind of sheet; the rest is the sheet.
    const bool asParameters = size > 0 && (data[0] & 1);
    const std::string body = size > 0 ? text.substr(1) : text;
    const std::string sheet =
        asParameters
            ? "Name\tType\tDefault\n" + body
            : "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\tPageCtrl\n" + body;

    novel::ScenarioChecker checker;
    (void)checker.Check({{"fuzz.tsv", sheet}, {"raw.tsv", text}});

    novel::ScriptBuilder builder;
    builder.AddSheet("fuzz.tsv", sheet);
    auto script = builder.BuildPartial();
    // Play a few frames of whatever parsed, tapping and choosing, to exercise the commands.
    novel::Engine engine;
    engine.Boot(script);
    engine.StartGame(script->labels().empty() ? "" : script->labels().front().name);
    for (int frame = 0; frame < 50 && !engine.isEndScenario(); ++frame) {
        engine.OnInput();
        if (engine.selections().isWaiting()) engine.Select(0);
        engine.ui().SetCustomInputTrigger(true);
        engine.Update(0.25);
    }
    (void)engine.SaveGame().ToJson();
    return 0;
}
