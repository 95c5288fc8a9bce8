#pragma once

// Helpers for the scenario engine's tests: sheets written as rows of cells, and an engine
// stepped on a virtual clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "novel/Engine.h"
#include "novel/RecordingSoundSink.h"
#include "novel/ScriptBuilder.h"

namespace novel::testing_support {

inline constexpr const char* SheetHeader =
    "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\tPageCtrl\tVoice\n";

// One sheet row from its first cells: Command, Arg1…Arg6, WaitType, Text, PageCtrl, Voice.
inline std::string Row(std::initializer_list<std::string_view> cells) {
    std::string row;
    bool first = true;
    for (auto cell : cells) {
        if (!first) row += '\t';
        row += cell;
        first = false;
    }
    return row + "\n";
}

// A text row: speaker (Arg1), text, page control, voice.
inline std::string Say(std::string_view speaker, std::string_view text,
                       std::string_view pageControl = "", std::string_view voice = "") {
    return Row({"", speaker, "", "", "", "", "", "", text, pageControl, voice});
}

inline std::string Label(std::string_view name) { return "*" + std::string(name) + "\n"; }

inline std::shared_ptr<const Script> MakeScript(const std::string& rows,
                                                const std::string& parameters = "") {
    ScriptBuilder builder;
    if (!parameters.empty()) builder.AddSheet("params.tsv", "Name\tType\tDefault\n" + parameters);
    builder.AddSheet("main.tsv", SheetHeader + rows);
    auto script = builder.Build();
    EXPECT_TRUE(script.ok()) << script.error().message;
    return script.ok() ? *script : builder.BuildPartial();
}

// A folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("novel-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// An engine with a recording sound sink, booted on a script and stepped at 60 frames a second.
class EngineFixture : public testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    EngineFixture() {
        engine.SetSoundSink(&sound);
        engine.SetPersistentFolder(folder.path());
    }

    void Boot(const std::string& rows, const std::string& parameters = "") {
        engine.Boot(MakeScript(rows, parameters));
    }
    void Start(const std::string& label = "Start") {
        engine.StartGame(label);
        engine.Update(0);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Frame) engine.Update(Frame);
    }
    // Taps once the page is typed and runs a frame.
    void Next() {
        engine.page().FinishTyping();
        engine.OnInput();
        engine.Update(Frame);
    }
    std::string Visible() { return std::string(engine.page().visibleText()); }
    std::string Text() { return engine.page().text(); }

    TemporaryFolder folder;
    RecordingSoundSink sound;
    Engine engine;
};

}  // namespace novel::testing_support
