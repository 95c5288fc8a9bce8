/*
 * Type-checks and computes an expression that has already been parsed into a flat vector of nodes
 * linked by index. Evaluate and InferType both start at m_root and recurse through the operands,
 * EvaluateNode carrying values and InferNode carrying types alone. The two walks apply parallel
 * operand rules, so a change to what an operator accepts belongs in both. Names are resolved
 * through the caller's lookup at each visit, and no result is stored in the expression. The first
 * failure stops the walk and travels up unchanged as a BadData error.
 */
#include "novel/Expression.h"

#include <cmath>
#include <cstdint>

namespace novel {

using base::Error;
using base::Result;

Result<Value> Expression::Evaluate(const ValueLookup& lookup) const {
    // m_root stays -1 until a successful parse sets it, so a default-constructed expression fails
    // here instead of indexing m_nodes with -1.
    if (m_root < 0) return Fail("empty expression");
    return EvaluateNode(m_root, lookup);
}

Result<Value::Type> Expression::InferType(const TypeLookup& lookup) const {
    if (m_root < 0) return Fail("empty expression");
    return InferNode(m_root, lookup);
}

std::vector<std::string> Expression::names() const {
    std::vector<std::string> names;
    // Nodes lie in the order the parser finished them, and leaves are finished left to right, so a
    // plain scan gives source order without walking the tree: b + a * b yields b, then a.
    for (const Node& node : m_nodes) {
        if (node.kind != Node::Kind::Name) continue;
        bool seen = false;
        for (const auto& name : names) seen = seen || name == node.name;
        if (!seen) names.push_back(node.name);
    }
    return names;
}

// Quotes the whole text because nodes keep no column that could point at the failing operand.
Error Expression::Fail(const std::string& what) const {
    return Error::Make(Error::Code::BadData,
                       m_location.ToString() + ": in '" + m_text + "': " + what);
}

// Serves the error messages. The parser folds && into And and || into Or, so a message says "and"
// even where the source has &&.
const char* Expression::OperatorText(Operator op) {
    switch (op) {
        case Operator::Add:
            return "+";
        case Operator::Subtract:
            return "-";
        case Operator::Multiply:
            return "*";
        case Operator::Divide:
            return "/";
        case Operator::Negate:
            return "-";
        case Operator::Not:
            return "not";
        case Operator::Equal:
            return "==";
        case Operator::NotEqual:
            return "!=";
        case Operator::Less:
            return "<";
        case Operator::LessEqual:
            return "<=";
        case Operator::Greater:
            return ">";
        case Operator::GreaterEqual:
            return ">=";
        case Operator::And:
            return "and";
        case Operator::Or:
            return "or";
        case Operator::Num:
            break;
    }
    return "?";
}

namespace {

std::string TypeList(Value::Type a, Value::Type b) {
    return std::string(Value::TypeName(a)) + " and " + Value::TypeName(b);
}

bool IsNumeric(Value::Type type) { return type == Value::Type::Int || type == Value::Type::Float; }

}  // namespace

// Works bottom-up: operand types first, then the operator's rule picks the result type. Unlike
// EvaluateNode it visits both sides of and/or, so a type error on the right is found even when the
// left value would decide the result.
Result<Value::Type> Expression::InferNode(int index, const TypeLookup& lookup) const {
    const Node& node = m_nodes[static_cast<size_t>(index)];
    using Type = Value::Type;
    switch (node.kind) {
        case Node::Kind::Literal:
            return node.literal.type();
        case Node::Kind::Name: {
            auto type = lookup(node.name);
            if (!type) return Fail("unknown parameter '" + node.name + "'");
            return *type;
        }
        case Node::Kind::Unary: {
            auto operand = InferNode(node.left, lookup);
            if (!operand) return operand;
            if (node.op == Operator::Not) {
                if (*operand != Type::Bool) {
                    return Fail(std::string("'not' needs a bool, not ") +
                                Value::TypeName(*operand));
                }
                return Type::Bool;
            }
            // Negate is the one other unary operator the parser builds, so whatever is not Not is
            // handled as a minus.
            if (!IsNumeric(*operand)) {
                return Fail(std::string("'-' needs a number, not ") + Value::TypeName(*operand));
            }
            return *operand;
        }
        case Node::Kind::Binary:
        case Node::Kind::Num:
            break;
    }
    auto left = InferNode(node.left, lookup);
    if (!left) return left;
    auto right = InferNode(node.right, lookup);
    if (!right) return right;
    const Type a = *left;
    const Type b = *right;
    const std::string mismatch =
        std::string("cannot apply '") + OperatorText(node.op) + "' to " + TypeList(a, b);
    switch (node.op) {
        case Operator::And:
        case Operator::Or:
            if (a != Type::Bool || b != Type::Bool) return Fail(mismatch);
            return Type::Bool;
        case Operator::Add:
            // One string operand is enough; the other may be a number or a bool, because
            // evaluation turns both sides into text. Without a string, Add falls into the numeric
            // rule below.
            if (a == Type::String || b == Type::String) return Type::String;
            [[fallthrough]];
        case Operator::Subtract:
        case Operator::Multiply:
        case Operator::Divide:
            if (!IsNumeric(a) || !IsNumeric(b)) return Fail(mismatch);
            // A single float operand decides the result: 7 / 2 is Int, 7 / 2.0 is Float.
            return (a == Type::Int && b == Type::Int) ? Type::Int : Type::Float;
        case Operator::Equal:
        case Operator::NotEqual:
            // Int and Float may be compared with each other. Any other mix is an error, so true ==
            // 1 fails instead of being false.
            if (a != b && !(IsNumeric(a) && IsNumeric(b))) return Fail(mismatch);
            return Type::Bool;
        case Operator::Less:
        case Operator::LessEqual:
        case Operator::Greater:
        case Operator::GreaterEqual:
            if ((IsNumeric(a) && IsNumeric(b)) || (a == Type::String && b == Type::String)) {
                return Type::Bool;
            }
            return Fail(mismatch);
        default:
            return Fail(mismatch);
    }
}

// The index must refer to an existing node, as it is not range-checked. Recursion goes one call
// deeper per tree level, which the parser limits through MaxTreeDepth.
Result<Value> Expression::EvaluateNode(int index, const ValueLookup& lookup) const {
    const Node& node = m_nodes[static_cast<size_t>(index)];
    switch (node.kind) {
        case Node::Kind::Literal:
            return node.literal;
        case Node::Kind::Name: {
            auto value = lookup(node.name);
            if (!value) return Fail("unknown parameter '" + node.name + "'");
            return *value;
        }
        case Node::Kind::Unary: {
            auto operand = EvaluateNode(node.left, lookup);
            if (!operand) return operand;
            if (node.op == Operator::Not) {
                if (!operand->isBool()) {
                    return Fail(std::string("'not' needs a bool, not ") +
                                Value::TypeName(operand->type()));
                }
                return Value(!operand->asBool());
            }
            if (operand->isInt()) {
                // The minimum has no positive counterpart: 9223372036854775808 is one past the
                // largest int64, and negating it in C++ would be undefined.
                if (operand->asInt() == INT64_MIN) return Fail("integer overflow");
                return Value(-operand->asInt());
            }
            if (operand->isFloat()) return Value(-operand->asFloat());
            return Fail(std::string("'-' needs a number, not ") + Value::TypeName(operand->type()));
        }
        case Node::Kind::Binary:
        case Node::Kind::Num:
            break;
    }

    auto left = EvaluateNode(node.left, lookup);
    if (!left) return left;
    const std::string mismatchPrefix =
        std::string("cannot apply '") + OperatorText(node.op) + "' to ";

    // and/or look at the right side only when they must.
    if (node.op == Operator::And || node.op == Operator::Or) {
        // The left type is checked before its value may decide. A skipped right side is neither
        // computed nor type-checked: "false and 1" gives false here, while InferNode rejects it.
        if (!left->isBool()) return Fail(mismatchPrefix + Value::TypeName(left->type()));
        if (node.op == Operator::And && !left->asBool()) return Value(false);
        if (node.op == Operator::Or && left->asBool()) return Value(true);
        auto right = EvaluateNode(node.right, lookup);
        if (!right) return right;
        if (!right->isBool()) return Fail(mismatchPrefix + Value::TypeName(right->type()));
        return Value(right->asBool());
    }

    auto right = EvaluateNode(node.right, lookup);
    if (!right) return right;
    const Value& a = *left;
    const Value& b = *right;
    const std::string mismatch = mismatchPrefix + TypeList(a.type(), b.type());

    switch (node.op) {
        case Operator::Add:
            // Chains group from the left, so 1 + 2 + "a" adds the numbers before joining, while
            // "a" + 1 + 2 joins twice.
            if (a.isString() || b.isString()) return Value(a.ToText() + b.ToText());
            [[fallthrough]];
        case Operator::Subtract:
        case Operator::Multiply:
        case Operator::Divide: {
            if (!a.isNumber() || !b.isNumber()) return Fail(mismatch);
            if (a.isInt() && b.isInt()) {
                const std::int64_t x = a.asInt();
                const std::int64_t y = b.asInt();
                std::int64_t result = 0;
                bool overflow = false;
                switch (node.op) {
                    case Operator::Add:
                        // The builtin reports overflow through its return value, where a plain x +
                        // y would be undefined; result counts only once overflow has been tested
                        // below.
                        overflow = __builtin_add_overflow(x, y, &result);
                        break;
                    case Operator::Subtract:
                        overflow = __builtin_sub_overflow(x, y, &result);
                        break;
                    case Operator::Multiply:
                        overflow = __builtin_mul_overflow(x, y, &result);
                        break;
                    default:
                        // Both cases must be refused before dividing, since the language leaves
                        // them undefined. The quotient truncates toward zero: -7 / 2 is -3.
                        if (y == 0) return Fail("division by zero");
                        if (x == INT64_MIN && y == -1) return Fail("integer overflow");
                        result = x / y;
                }
                if (overflow) return Fail("integer overflow");
                return Value(result);
            }
            const double x = a.asNumber();
            const double y = b.asNumber();
            double result = 0;
            switch (node.op) {
                case Operator::Add:
                    result = x + y;
                    break;
                case Operator::Subtract:
                    result = x - y;
                    break;
                case Operator::Multiply:
                    result = x * y;
                    break;
                default:
                    // Tested apart from the finite check below so that the message names the real
                    // cause; -0.0 compares equal to 0 and is refused too.
                    if (y == 0) return Fail("division by zero");
                    result = x / y;
            }
            // Keeps infinities and NaN from flowing into later operations or out to the caller.
            if (!std::isfinite(result)) return Fail("float overflow");
            return Value(result);
        }
        case Operator::Equal:
        case Operator::NotEqual: {
            bool equal = false;
            if (a.isNumber() && b.isNumber()) {
                // Two ints are compared as ints because a double cannot tell all large values
                // apart: 9007199254740993 would round to 9007199254740992 and seem equal to it.
                equal = (a.isInt() && b.isInt()) ? a.asInt() == b.asInt()
                                                 : a.asNumber() == b.asNumber();
            } else if (a.type() == b.type()) {
                equal = a == b;
            } else {
                return Fail(mismatch);
            }
            return Value(node.op == Operator::Equal ? equal : !equal);
        }
        case Operator::Less:
        case Operator::LessEqual:
        case Operator::Greater:
        case Operator::GreaterEqual: {
            // Each comparison is reduced to -1, 0 or 1, so the three operand kinds share one
            // switch over the operator: 2 < 5 gives -1, which makes Less and LessEqual true.
            int order = 0;
            if (a.isInt() && b.isInt()) {
                order = a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
            } else if (a.isNumber() && b.isNumber()) {
                order = a.asNumber() < b.asNumber() ? -1 : (a.asNumber() > b.asNumber() ? 1 : 0);
            } else if (a.isString() && b.isString()) {
                const int compared = a.asString().compare(b.asString());
                order = compared < 0 ? -1 : (compared > 0 ? 1 : 0);
            } else {
                return Fail(mismatch);
            }
            switch (node.op) {
                case Operator::Less:
                    return Value(order < 0);
                case Operator::LessEqual:
                    return Value(order <= 0);
                case Operator::Greater:
                    return Value(order > 0);
                // GreaterEqual is the one operator left here, as the outer case admits just these
                // four.
                default:
                    return Value(order >= 0);
            }
        }
        default:
            return Fail(mismatch);
    }
}

}  // namespace novel
