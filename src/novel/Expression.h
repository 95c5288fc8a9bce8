#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "novel/SourceLocation.h"
#include "novel/Value.h"

namespace novel {

// Answers a parameter name with its value, or nothing when no such parameter exists.
using ValueLookup = std::function<std::optional<Value>(std::string_view name)>;
// Answers a parameter name with its declared type, or nothing when it is not declared.
using TypeLookup = std::function<std::optional<Value::Type>(std::string_view name)>;

// The scenario's small expression language, and nothing more: integer, float, boolean and
// string literals, parameter names, + - * /, unary minus, == != < <= > >=, and/or/not (also
// written && || !) and parentheses. No function calls, no member access, no assignment inside
// an expression: a sheet can read parameters and compute, never run other code.
//
// Integer arithmetic stays integral (7 / 2 is 3) and fails on overflow or division by zero;
// a float operand makes the result a float. "+" with a string on either side joins texts.
// Conditions must be booleans: there is no truthiness.
class Expression {
public:
    // Fails with ParseError; the message starts with "file:line:" and quotes the text.
    static base::Result<Expression> Parse(std::string_view text, const SourceLocation& where);

    // Fails with BadData on an unknown name, mismatched types, division by zero or overflow;
    // the message names the location.
    base::Result<Value> Evaluate(const ValueLookup& lookup) const;

    // The type the expression yields given the declared parameter types, or the first type
    // error it would run into (the same messages as Evaluate). Division by zero and overflow
    // are only found at run time.
    base::Result<Value::Type> InferType(const TypeLookup& lookup) const;

    // Parameter names read by the expression, each once, in order of first appearance.
    std::vector<std::string> names() const;

    const std::string& text() const { return m_text; }
    const SourceLocation& location() const { return m_location; }

private:
    enum class Operator {
        Add,
        Subtract,
        Multiply,
        Divide,
        Negate,
        Not,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        And,
        Or,
        Num
    };
    struct Node {
        enum class Kind { Literal, Name, Unary, Binary, Num };
        Kind kind = Kind::Literal;
        Operator op = Operator::Num;
        Value literal;
        std::string name;
        int left = -1;
        int right = -1;
        int depth = 1;  // of the subtree, so evaluation's recursion stays bounded
    };
    class Parser;

    base::Result<Value> EvaluateNode(int index, const ValueLookup& lookup) const;
    base::Result<Value::Type> InferNode(int index, const TypeLookup& lookup) const;
    base::Error Fail(const std::string& what) const;
    static const char* OperatorText(Operator op);

    std::string m_text;
    SourceLocation m_location;
    std::vector<Node> m_nodes;
    int m_root = -1;
};

// "name = expression", the body of a parameter assignment row.
struct Assignment {
    std::string name;
    Expression value;

    static base::Result<Assignment> Parse(std::string_view text, const SourceLocation& where);
};

}  // namespace novel
