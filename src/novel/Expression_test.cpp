/*
 * Tests the expression language from text to result: parsing, evaluation, type inference, listing
 * of names, and assignments. Three parameterized suites cover texts that give a value, texts that
 * must not parse, and texts that parse but fail when evaluated. They share one source location,
 * whose file and line must show up in error messages, and one small set of named values. Plain
 * tests add the nesting limit, inference errors and the splitting of "name = expression".
 */
#include "novel/Expression.h"

#include <gtest/gtest.h>

namespace novel {
namespace {

// Error messages are expected to begin with this location, written as "scene.tsv:12: ".
const SourceLocation Where{"scene.tsv", 12};

// Offers int, float, bool and string values, one of them under a non-ASCII name. Any other name
// gives nullopt, which Evaluate must turn into an "unknown parameter" error.
std::optional<Value> Lookup(std::string_view name) {
    if (name == "points") return Value(40);
    if (name == "ratio") return Value(0.5);
    if (name == "met_zaz") return Value(true);
    if (name == "heroine_name") return Value("Aoi");
    if (name == "名前") return Value("ルル");
    return std::nullopt;
}

// Takes the type from Lookup's own value, so inference and evaluation cannot disagree about a
// name.
std::optional<Value::Type> Types(std::string_view name) {
    if (auto value = Lookup(name)) return value->type();
    return std::nullopt;
}

struct EvaluateCase {
    const char* text;
    Value expected;
};

class ExpressionEvaluateTest : public testing::TestWithParam<EvaluateCase> {};

TEST_P(ExpressionEvaluateTest, GivesTheValueAndItsType) {
    const auto& [text, expected] = GetParam();
    auto expression = Expression::Parse(text, Where);
    // The streamed message is built only when the assertion fails, so error() is not touched on a
    // successful result.
    ASSERT_TRUE(expression.ok()) << expression.error().message;
    auto value = expression->Evaluate(Lookup);
    ASSERT_TRUE(value.ok()) << value.error().message;
    EXPECT_EQ(*value, expected) << text << " gave " << value->ToText();
    // Inference has to agree with evaluation in every case, even for "false and 1 / 0 == 1", whose
    // right side could not be evaluated.
    auto type = expression->InferType(Types);
    ASSERT_TRUE(type.ok()) << type.error().message;
    EXPECT_EQ(*type, expected.type()) << text;
}

// Two ints divide to an int, truncated toward zero: 7 / 2 is 3 and -7 / 2 is -3, while 7 / 2.0 is
// 3.5. With points at 40, "points - -2" is 42, and adding it to a string joins its text, giving
// "x40". INT64_MAX is the largest literal that still fits.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpressionEvaluateTest,
    testing::Values(EvaluateCase{"1 + 2 * 3", Value(7)}, EvaluateCase{"(1 + 2) * 3", Value(9)},
                    EvaluateCase{"7 / 2", Value(3)}, EvaluateCase{"-7 / 2", Value(-3)},
                    EvaluateCase{"7 / 2.0", Value(3.5)}, EvaluateCase{"points - -2", Value(42)},
                    EvaluateCase{"ratio * 4", Value(2.0)},
                    EvaluateCase{"points >= 40 and met_zaz", Value(true)},
                    EvaluateCase{"not met_zaz or points < 10", Value(false)},
                    EvaluateCase{"!(points == 40) || ratio != 0.5", Value(false)},
                    EvaluateCase{"points == 40.0", Value(true)},
                    EvaluateCase{"'Hi, ' + heroine_name", Value("Hi, Aoi")},
                    EvaluateCase{"\"x\" + points", Value("x40")},
                    EvaluateCase{"heroine_name < \"B\"", Value(true)},
                    EvaluateCase{"名前 == 'ルル'", Value(true)},
                    EvaluateCase{"\"say \\\"hi\\\"\"", Value("say \"hi\"")},
                    EvaluateCase{"true != false", Value(true)},
                    // and/or look at the right side only when needed, so this never divides.
                    EvaluateCase{"false and 1 / 0 == 1", Value(false)},
                    EvaluateCase{"9223372036854775807", Value(INT64_MAX)}));

struct RefusedCase {
    const char* text;
    const char* reason;  // part of the message
};

class ExpressionRefusedTest : public testing::TestWithParam<RefusedCase> {};

// Nothing outside the language parses, and the message locates the row.
TEST_P(ExpressionRefusedTest, RefusesWithFileAndLine) {
    const auto& [text, reason] = GetParam();
    auto expression = Expression::Parse(text, Where);
    ASSERT_FALSE(expression.ok()) << text;
    EXPECT_EQ(expression.error().code, base::Error::Code::ParseError);
    EXPECT_TRUE(expression.error().message.starts_with("scene.tsv:12: malformed expression"))
        << expression.error().message;
    EXPECT_NE(expression.error().message.find(reason), std::string::npos)
        << expression.error().message;
}

// Columns count from 1: in "points = 3" the name fills columns 1 to 6 and the refused '=' stands
// at 8. The word "and" is an operator, so alone it leaves a value missing. A comparison may not
// follow another, so "1 < 2 < 3" fails while parsing, before types matter.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheLanguage, ExpressionRefusedTest,
    testing::Values(RefusedCase{"system(\"rm -rf /\")", "no function calls"},
                    RefusedCase{"points = 3", "column 8"},
                    RefusedCase{"heroine_name.length", "column 13"},
                    RefusedCase{"points % 2", "column 8"}, RefusedCase{"a[0]", "column 2"},
                    RefusedCase{"1; 2", "column 2"}, RefusedCase{"`ls`", "column 1"},
                    RefusedCase{"(1 + 2", "')'"}, RefusedCase{"1 +", "a value"},
                    RefusedCase{"", "a value"}, RefusedCase{"'open", "closing quote"},
                    RefusedCase{"1 < 2 < 3", "chained"}, RefusedCase{"1.", "digit after"},
                    RefusedCase{"12abc", "after a number"},
                    RefusedCase{"99999999999999999999", "fits"}, RefusedCase{"and", "a value"}));

TEST(ExpressionTest, RefusesDeepNestingWithoutCrashing) {
    // Parentheses, minus signs and '!' are three separate ways to nest, so each needs its own
    // check that 10000 levels end in an error and not in a stack overflow.
    const std::string deep = std::string(10000, '(') + "1" + std::string(10000, ')');
    EXPECT_FALSE(Expression::Parse(deep, Where).ok());
    EXPECT_FALSE(Expression::Parse(std::string(10000, '-') + "1", Where).ok());
    EXPECT_FALSE(Expression::Parse(std::string(10000, '!') + "true", Where).ok());
    // Long chains build deep trees without any parentheses.
    std::string chain = "1";
    // Alternates "+1" with "--1", a subtraction of a negated 1, giving 1+1--1+1 and so on with
    // 5000 binary operators.
    for (int i = 0; i < 5000; ++i) chain += i % 2 ? "--1" : "+1";
    auto refused = Expression::Parse(chain, Where);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("nested too deeply"), std::string::npos);
    // The limit must still let ordinary chains through: 1 plus a hundred times 1 is 101.
    std::string shortChain = "1";
    for (int i = 0; i < 100; ++i) shortChain += "+1";
    EXPECT_EQ(*Expression::Parse(shortChain, Where)->Evaluate(Lookup), Value(101));
}

struct RuntimeErrorCase {
    const char* text;
    const char* reason;
};

class ExpressionRuntimeErrorTest : public testing::TestWithParam<RuntimeErrorCase> {};

TEST_P(ExpressionRuntimeErrorTest, FailsWithFileAndLine) {
    const auto& [text, reason] = GetParam();
    auto expression = Expression::Parse(text, Where);
    // Parsing has to succeed here, since these texts are well formed and only their values or
    // types are wrong.
    ASSERT_TRUE(expression.ok()) << expression.error().message;
    auto value = expression->Evaluate(Lookup);
    ASSERT_FALSE(value.ok()) << text << " gave " << value->ToText();
    EXPECT_TRUE(value.error().message.starts_with("scene.tsv:12: ")) << value.error().message;
    EXPECT_NE(value.error().message.find(reason), std::string::npos) << value.error().message;
}

// Int results outside 64 bits are errors, not wrapped values: -9223372036854775807 - 2 lies one
// below the minimum, and the minimum divided by -1 would be 9223372036854775808, one above the
// maximum. Dividing a float by zero is an error too, not infinity. Type messages name the left
// operand first.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, ExpressionRuntimeErrorTest,
    testing::Values(RuntimeErrorCase{"points / 0", "division by zero"},
                    RuntimeErrorCase{"ratio / 0", "division by zero"},
                    RuntimeErrorCase{"9223372036854775807 + 1", "overflow"},
                    RuntimeErrorCase{"-9223372036854775807 - 2", "overflow"},
                    RuntimeErrorCase{"(-9223372036854775807 - 1) / -1", "overflow"},
                    RuntimeErrorCase{"unknown_flag", "unknown parameter 'unknown_flag'"},
                    RuntimeErrorCase{"points and true", "cannot apply 'and'"},
                    RuntimeErrorCase{"heroine_name == 3", "string and int"},
                    RuntimeErrorCase{"heroine_name * 2", "string and int"},
                    RuntimeErrorCase{"not points", "'not' needs a bool"},
                    RuntimeErrorCase{"-met_zaz", "'-' needs a number"}));

TEST(ExpressionTest, InfersTypeErrorsWithoutRunning) {
    // The addition binds tighter than ==, so an int meets a string; parsing accepts this and only
    // InferType objects.
    auto expression = Expression::Parse("points + 1 == heroine_name", Where);
    ASSERT_TRUE(expression.ok());
    auto type = expression->InferType(Types);
    ASSERT_FALSE(type.ok());
    EXPECT_NE(type.error().message.find("int and string"), std::string::npos);
}

TEST(ExpressionTest, ListsTheNamesItReads) {
    auto expression = Expression::Parse("points + points * ratio > 3 and met_zaz", Where);
    ASSERT_TRUE(expression.ok());
    // Names come in order of first appearance, and "points" is listed once although it is read
    // twice.
    EXPECT_EQ(expression->names(), (std::vector<std::string>{"points", "ratio", "met_zaz"}));
}

TEST(AssignmentTest, ParsesNameAndExpression) {
    auto assignment = Assignment::Parse(" human_point = human_point + 5", Where);
    ASSERT_TRUE(assignment.ok()) << assignment.error().message;
    EXPECT_EQ(assignment->name, "human_point");
    // The name is trimmed, but the expression text keeps everything after the '=', including the
    // leading space.
    EXPECT_EQ(assignment->value.text(), " human_point + 5");

    // The target must be a name, so "3 = x" and "true = 1" fail, and "x == 3" must not be taken as
    // x assigned "= 3". Errors from the right side, as in "x = y(", carry the location as well.
    for (const char* bad : {"= 3", "x == 3", "x 3", "3 = x", "true = 1", "x = ", "x = y("}) {
        auto refused = Assignment::Parse(bad, Where);
        ASSERT_FALSE(refused.ok()) << bad;
        EXPECT_TRUE(refused.error().message.starts_with("scene.tsv:12: ")) << bad;
    }
}

}  // namespace
}  // namespace novel
