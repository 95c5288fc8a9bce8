/*
 * Feeds ScenarioChecker small sheets and compares the exact wording and order of what it reports.
 * The first test builds its sheets in memory, with planted mistakes beside rows that must pass,
 * and gives the checker a real folder so that asset rows can be looked up. The second writes
 * sheets to disk, reads them back with ReadFolders and hands the result to Check. Both work inside
 * a TemporaryFolder, which has to be filled before the code that reads it runs.
 */
#include "novel/ScenarioChecker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "novel/FolderAssetFileManager.h"
#include "novel/testing/NovelTestSupport.h"

namespace novel {
namespace {

using namespace testing_support;

// Turns diagnostics into their printed form, so that a test can compare location, wording and
// order in one step against plain strings.
std::vector<std::string> Lines(const Diagnostics& diagnostics) {
    std::vector<std::string> lines;
    for (const auto& diagnostic : diagnostics) lines.push_back(diagnostic.ToString());
    return lines;
}

TEST(ScenarioCheckerTest, ReportsEveryKindOfMistakeWithFileAndLine) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "bg");
    std::ofstream(folder.path() / "bg" / "park.png") << "png";
    FolderAssetFileManager assets(folder.path());

    ScenarioChecker checker;
    // The checker gets a pointer, so `assets` is declared before it: locals are destroyed in
    // reverse order, which keeps the folder manager alive longer than the checker.
    checker.SetAssets(&assets);
    checker.AllowCommand("SetNextLabel");
    const std::vector<SheetText> sheets = {
        {"demo/params.tsv", "Name\tType\tDefault\nhuman_point\tint\t50\nname\tstring\tAoi\n"},
        {"demo/broken.tsv",
         SheetHeader + Label("Start") +                                   // 2
             Row({"Bg", "bg/park.png"}) +                                 // 3 fine
             Row({"Bg", "bg/beach.png"}) +                                // 4 missing asset
             Row({"Se", "../secret.wav"}) +                               // 5 unsafe path
             Row({"Teleport", "Moon"}) +                                  // 6 unknown command
             Row({"SetNextLabel", "Diruvo002"}) +                         // 7 allowed game command
             Row({"Jump", "Nowhere"}) +                                   // 8 missing label
             Row({"If", "favour > 3"}) +                                  // 9 undeclared
             Row({"EndIf"}) +                                             // 10
             Row({"If", "human_point +"}) +                               // 11 malformed
             Row({"EndIf"}) +                                             // 12
             Row({"If", "human_point + 1"}) +                             // 13 not a bool
             Row({"EndIf"}) +                                             // 14
             Row({"Param", "name = human_point * 2"}) +                   // 15 wrong type
             Row({"Param", "mood = 1"}) +                                 // 16 undeclared target
             Say("", "Hi, {nickname}.") +                                 // 17 undeclared in text
             Row({"Selection", "Gone", "", "", "", "", "", "", "Go"}) +   // 18 missing label
             Say("", "Bad page", "Sometimes") +                           // 19 bad PageCtrl
             Label("Start") +                                             // 20 duplicate
             Row({"Charactor", "Zaz", "z.png"}) +                         // 21 misspelt
             Row({"Jump", "Strat"}) +                                     // 22 misspelt label
             Row({"If", "humanpoint > 1"}) +                              // 23 misspelt name
             Row({"EndIf"}) +                                             // 24
             Row({"Selection", "Start", "", "", "", "", "", "", "Go"}) +  // 25 never offered
             Label("Later") + Say("", "Hm.")},
    };
    EXPECT_EQ(
        Lines(checker.Check(sheets)),
        (std::vector<std::string>{
            "demo/broken.tsv:4: missing asset 'bg/beach.png'",
            "demo/broken.tsv:5: asset path '../secret.wav' must be relative, without '..'",
            "demo/broken.tsv:6: unknown command 'Teleport'",
            "demo/broken.tsv:8: no label '*Nowhere' to go to",
            "demo/broken.tsv:9: in 'favour > 3': unknown parameter 'favour'",
            "demo/broken.tsv:11: malformed expression 'human_point +': expected a value at "
            "column 14",
            "demo/broken.tsv:13: condition 'human_point + 1' gives int, not bool",
            "demo/broken.tsv:15: parameter 'name' is string, but ' human_point * 2' gives int",
            "demo/broken.tsv:16: parameter 'mood' is not declared in a parameter sheet",
            "demo/broken.tsv:17: {nickname}: parameter 'nickname' is not declared",
            "demo/broken.tsv:18: no label '*Gone' to go to",
            "demo/broken.tsv:18: this choice is never offered: no SelectionEnd follows it under "
            "its label",
            "demo/broken.tsv:19: PageCtrl 'Sometimes' is not one of Input, Br, BrInput, "
            "NoWait (or empty)",
            "demo/broken.tsv:20: duplicate label '*Start': already defined at "
            "demo/broken.tsv:2",
            "demo/broken.tsv:21: unknown command 'Charactor' (did you mean 'Character'?)",
            "demo/broken.tsv:22: no label '*Strat' to go to (did you mean '*Start'?)",
            "demo/broken.tsv:23: in 'humanpoint > 1': unknown parameter 'humanpoint' (did you "
            "mean 'human_point'?)",
        }));
}

// The names are chosen so that path order differs from bare name order: a.tsv would sort before
// b.tsv, but demo/b.tsv comes before demo/part2/a.tsv.
TEST(ScenarioCheckerTest, ReadsFoldersInPathOrder) {
    TemporaryFolder folder;
    const auto scenario = folder.path() / "demo";
    std::filesystem::create_directories(scenario / "part2");
    std::ofstream(scenario / "b.tsv") << SheetHeader << Label("B") << Say("", "b");
    std::ofstream(scenario / "part2" / "a.tsv") << SheetHeader << Label("A") << Say("", "a");
    std::ofstream(scenario / "notes.txt") << "not a sheet";
    auto sheets = ScenarioChecker::ReadFolders({scenario});
    // ASSERT leaves the test at once on failure, which the lines below need because they
    // dereference the result and index into it.
    ASSERT_TRUE(sheets.ok());
    ASSERT_EQ(sheets->size(), 2u);
    EXPECT_EQ((*sheets)[0].name, "demo/b.tsv");
    EXPECT_EQ((*sheets)[1].name, "demo/part2/a.tsv");
    EXPECT_TRUE(ScenarioChecker().Check(*sheets).empty());
    // A folder that does not exist is an error, not an empty list of sheets.
    EXPECT_FALSE(ScenarioChecker::ReadFolders({folder.path() / "missing"}).ok());
}

}  // namespace
}  // namespace novel
