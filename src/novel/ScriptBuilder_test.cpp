/*
 * Feeds small in-memory sheets to ScriptBuilder and checks both outcomes: the rows, labels and
 * parameters of the script, and the exact wording and order of the diagnostics. Sheets added to
 * one builder share its diagnostics and its row numbering, which the tests with two sheets rely
 * on. Build serves where the sheets must be free of problems; BuildPartial serves where problems
 * were planted and the rows still have to be inspected. Diagnostics are read before either call,
 * because building spends the builder.
 */
#include "novel/ScriptBuilder.h"

#include <gtest/gtest.h>

namespace novel {
namespace {

constexpr const char* Header =
    "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\tPageCtrl\tVoice\n";

// Keeps the order in which the problems were collected, so the comparisons below pin that order
// too.
std::vector<std::string> Messages(const ScriptBuilder& builder) {
    std::vector<std::string> messages;
    for (const auto& diagnostic : builder.diagnostics()) messages.push_back(diagnostic.ToString());
    return messages;
}

TEST(ScriptBuilderTest, ReadsRowsLabelsAndCommentsWithTheirLines) {
    ScriptBuilder builder;
    // A byte order mark, CRLF line ends, columns in another order and one unknown column.
    builder.AddSheet("a.tsv",
                     "\xEF\xBB\xBFText\tNotes\tcommand\tArg1\tVoice\r\n"
                     "\t\t*Start\t\t\r\n"
                     "\t\t// a comment row\t\t\r\n"
                     "  Hello there.\tignored\t\tDiruvo\tv/001.ogg\r\n"
                     "\t\t\t\t\r\n"
                     "\t\tJump\t End \t\r\n"
                     "\t\t*End\t\t\r\n");
    auto script = builder.Build();
    ASSERT_TRUE(script.ok()) << script.error().message;
    const auto& rows = (*script)->rows();
    // Seven lines give two rows: the header, both labels, the comment and the blank line add none,
    // yet they still count towards the line numbers checked below.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isText());
    EXPECT_EQ(rows[0].text, "  Hello there.");  // text keeps its spaces
    EXPECT_EQ(rows[0].arg(1), "Diruvo");
    EXPECT_EQ(rows[0].voice, "v/001.ogg");
    EXPECT_EQ(rows[0].line, 4);
    EXPECT_EQ(rows[1].command, "Jump");
    EXPECT_EQ(rows[1].arg(1), "End");
    EXPECT_EQ(rows[1].line, 6);
    EXPECT_EQ((*script)->LocationOf(1).ToString(), "a.tsv:6");
    ASSERT_NE((*script)->FindLabel("*End"), nullptr);
    // Equal to the row count: a label that closes its sheet points one past the last row.
    EXPECT_EQ((*script)->FindLabel("End")->firstRow, 2u);
    EXPECT_EQ((*script)->ReadKey(0), "Start#0");
}

TEST(ScriptBuilderTest, DuplicateLabelNamesBothPlaces) {
    ScriptBuilder builder;
    builder.AddSheet("one.tsv", std::string(Header) + "*Meet\n\t\t\t\t\t\t\t\tHi\n");
    builder.AddSheet("two.tsv", std::string(Header) + "\n*Meet\n");
    EXPECT_EQ(Messages(builder),
              std::vector<std::string>{
                  "two.tsv:3: duplicate label '*Meet': already defined at one.tsv:2"});
    // A single diagnostic is enough to make Build fail, even though the first sheet was readable.
    EXPECT_FALSE(builder.Build().ok());
}

TEST(ScriptBuilderTest, ReadsParameterSheets) {
    ScriptBuilder builder;
    builder.AddSheet("params.tsv",
                     "Name\tType\tDefault\tComment\n"
                     "heroine_name\tstring\t Aoi\tkeeps its space\n"
                     "human_point\tint\t50\n"
                     "ratio\tFloat\t0.25\n"
                     "flag_hide_name_zaz\tbool\ttrue\n"
                     "num_ticket\tint\t\n"
                     "// commented\tint\t1\n");
    auto script = builder.Build();
    ASSERT_TRUE(script.ok()) << script.error().message;
    const auto& parameters = (*script)->parameters();
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(parameters[0].defaultValue, Value(" Aoi"));
    EXPECT_EQ(parameters[1].defaultValue, Value(50));
    EXPECT_EQ(parameters[2].defaultValue, Value(0.25));
    EXPECT_EQ(parameters[3].defaultValue, Value(true));
    // The empty Default cell of num_ticket becomes the int zero rather than an error.
    EXPECT_EQ(parameters[4].defaultValue, Value(0));
    EXPECT_EQ((*script)->FindParameter("ratio")->location.ToString(), "params.tsv:4");
}

TEST(ScriptBuilderTest, ReportsEveryBadParameterRow) {
    ScriptBuilder builder;
    builder.AddSheet("params.tsv",
                     "Name\tType\tDefault\n"
                     "points\tnumber\t1\n"
                     "points\tint\tmany\n"
                     "2fast\tint\t1\n"
                     "ok\tint\t1\n"
                     "ok\tbool\tfalse\n");
    EXPECT_EQ(Messages(builder),
              (std::vector<std::string>{
                  "params.tsv:2: parameter 'points' has type 'number'; use int, float, bool or "
                  "string",
                  "params.tsv:3: parameter 'points': default 'many' is not a int",
                  "params.tsv:4: '2fast' is not a parameter name (letters, digits and '_', not "
                  "starting with a digit)",
                  "params.tsv:6: duplicate parameter 'ok': already declared at params.tsv:5"}));
}

TEST(ScriptBuilderTest, PairsIfBlocksAndReportsBrokenOnes) {
    ScriptBuilder builder;
    builder.AddSheet("good.tsv", std::string(Header) +
                                     "If\tx\n"      // 2 → row 0
                                     "If\ty\n"      // 3 → row 1
                                     "EndIf\n"      // 4 → row 2
                                     "ElseIf\tz\n"  // 5 → row 3
                                     "Else\n"       // 6 → row 4
                                     "EndIf\n");    // 7 → row 5
    EXPECT_TRUE(builder.diagnostics().empty());
    builder.AddSheet("bad.tsv", std::string(Header) +
                                    "Else\n"
                                    "If\tx\n"
                                    "Else\n"
                                    "ElseIf\ty\n"
                                    "EndIf\n"
                                    "EndIf\n"
                                    "If\tlast\n");
    EXPECT_EQ(Messages(builder),
              (std::vector<std::string>{"bad.tsv:2: Else without an If before it",
                                        "bad.tsv:5: ElseIf after Else in the If block of line 3",
                                        "bad.tsv:7: EndIf without an If before it",
                                        "bad.tsv:8: If without a matching EndIf in this sheet"}));
    auto script = builder.BuildPartial();
    // The inner block (rows 1 and 2) is stepped over, so the outer If leads to its own ElseIf at
    // row 3, then Else at row 4 and EndIf at row 5.
    EXPECT_EQ(script->NextBranch(0), 3u);
    EXPECT_EQ(script->NextBranch(3), 4u);
    EXPECT_EQ(script->NextBranch(4), 5u);
    EXPECT_EQ(script->EndIf(0), 5u);
    EXPECT_EQ(script->EndIf(1), 2u);
}

TEST(ScriptBuilderTest, RefusesWhatIsNotASheet) {
    ScriptBuilder builder;
    builder.AddSheet("empty.tsv", "");
    builder.AddSheet("other.tsv", "Foo\tBar\n1\t2\n");
    // In UTF-8 the byte E9 opens a three-byte sequence, which the newline after it cannot
    // continue.
    builder.AddSheet("latin1.tsv", std::string(Header) + "\t\t\t\t\t\t\t\tCaf\xE9\n");
    // Arg1 alone does not make a text row, and a lone star has no label name.
    builder.AddSheet("orphan.tsv", std::string(Header) + "\tDiruvo\n*\n");
    EXPECT_EQ(Messages(builder),
              (std::vector<std::string>{
                  "empty.tsv: the sheet is empty; it needs a header row",
                  "other.tsv:1: the header row has neither a Command column (scenario sheet) "
                  "nor Name and Type columns (parameter sheet)",
                  "latin1.tsv:2: the sheet is not valid UTF-8 here; save it as UTF-8",
                  "orphan.tsv:2: the row has no command and no text",
                  "orphan.tsv:3: a label row needs a name after '*'"}));
}

}  // namespace
}  // namespace novel
