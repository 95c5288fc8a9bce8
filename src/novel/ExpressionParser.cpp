// The lexer and parser of the expression language, and assignment rows.

#include "novel/Expression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace novel {

using base::Error;
using base::Result;

namespace {

// Deep nesting is refused rather than risking the stack on hostile input: parentheses and
// prefix operators while parsing, and the finished tree (long chains such as 1-1-1-…), which
// evaluation walks recursively.
constexpr int MaxDepth = 64;
// A leaf has depth 1 and chains lean left, so 1-1-1 has depth 3: a flat chain of 256 operands
// passes and one of 257 is refused.
constexpr int MaxTreeDepth = 256;

// The kind decides which field holds the payload: integer for Int, number for Float, text for
// String, Name and Symbol. Number tokens leave text empty.
struct Token {
    enum class Kind { Int, Float, String, Name, Symbol, End, Num };
    Kind kind = Kind::End;
    std::string text;  // the symbol, the name, or the decoded string
    std::int64_t integer = 0;
    double number = 0;
    size_t column = 0;  // 1-based, in bytes
};

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded. The parameter is
// unsigned because a plain char may be negative, which would make that test fail.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Recursive descent with one method per precedence level, from ParseOr (loosest) down to
// ParsePrimary. Each returns the index of the subtree it built and leaves m_position on the first
// token it did not use. The parser keeps a reference to the expression and a view of the text, so
// both must outlive it.
class Expression::Parser {
public:
    Parser(Expression& out, std::string_view text) : m_out(out), m_text(text) {}

    // Lexes the entire text before parsing, so a bad character late in the text is reported ahead
    // of an earlier grammar error.
    Result<int> Run() {
        if (auto status = Lex(); !status) return status.error();
        auto root = ParseOr(0);
        if (!root) return root;
        // ParseOr stops quietly at a token it cannot use, so leftovers must be caught here: "1 2"
        // fails at column 3.
        if (Peek().kind != Token::Kind::End) return Expected("an operator or the end");
        // Chains are parsed by loops and never raise the depth argument, so their tree depth is
        // checked once the root is known.
        if (m_out.m_nodes[static_cast<size_t>(*root)].depth > MaxTreeDepth) {
            return Fail("a shorter expression (it is nested too deeply)", 1);
        }
        return root;
    }

private:
    // Splits the text into m_tokens and appends an End token. Signs are never part of a number: -5
    // becomes the symbol "-" and the integer 5.
    base::Status Lex() {
        size_t i = 0;
        while (i < m_text.size()) {
            const unsigned char c = static_cast<unsigned char>(m_text[i]);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            Token token;
            token.column = i + 1;
            if (IsDigit(c)) {
                size_t end = i;
                while (end < m_text.size() && IsDigit(static_cast<unsigned char>(m_text[end]))) {
                    ++end;
                }
                bool isFloat = false;
                if (end < m_text.size() && m_text[end] == '.') {
                    isFloat = true;
                    ++end;
                    const size_t fraction = end;
                    while (end < m_text.size() &&
                           IsDigit(static_cast<unsigned char>(m_text[end]))) {
                        ++end;
                    }
                    // Digits are required on both sides of the point: "7." fails here, while ".5"
                    // fails as an unknown symbol because no token starts with a dot.
                    if (end == fraction) return Fail("a digit after '.'", token.column);
                }
                // Refuses 3abc instead of reading it as 3 followed by a name. Exponents such as
                // 1e5 are refused the same way, with the column on the letter.
                if (end < m_text.size() && IsNameChar(static_cast<unsigned char>(m_text[end]))) {
                    return Fail("a space or an operator after a number", end + 1);
                }
                const std::string literal(m_text.substr(i, end - i));
                if (isFloat) {
                    auto value = Value::Parse(Value::Type::Float, literal);
                    // The token is already well formed, so the message for a failed conversion
                    // speaks of range.
                    if (!value) return Fail("a float that fits", token.column);
                    token.kind = Token::Kind::Float;
                    token.number = value->asFloat();
                } else {
                    auto value = Value::Parse(Value::Type::Int, literal);
                    if (!value) return Fail("an integer that fits in 64 bits", token.column);
                    token.kind = Token::Kind::Int;
                    token.integer = value->asInt();
                }
                i = end;
            } else if (IsNameStart(c)) {
                size_t end = i;
                while (end < m_text.size() && IsNameChar(static_cast<unsigned char>(m_text[end]))) {
                    ++end;
                }
                // Words such as and, not and true also leave here as Name tokens; the parsing
                // methods tell them apart by their text.
                token.kind = Token::Kind::Name;
                token.text = std::string(m_text.substr(i, end - i));
                i = end;
            } else if (c == '"' || c == '\'') {
                const char quote = static_cast<char>(c);
                size_t j = i + 1;
                std::string decoded;
                bool closed = false;
                while (j < m_text.size()) {
                    const char d = m_text[j];
                    if (d == quote) {
                        closed = true;
                        ++j;
                        break;
                    }
                    if (d == '\\') {
                        // A backslash as the last byte has nothing to escape; leaving the loop
                        // with closed still false reports the missing quote.
                        if (j + 1 >= m_text.size()) break;
                        const char e = m_text[j + 1];
                        if (e == 'n') {
                            decoded += '\n';
                        } else if (e == '\\' || e == '"' || e == '\'') {
                            decoded += e;
                        } else {
                            // Here j is still at the backslash, so j + 1 is its 1-based column.
                            return Fail("one of \\n \\\\ \\\" \\' after a backslash", j + 1);
                        }
                        j += 2;
                        continue;
                    }
                    // Other bytes are copied as they are, including line breaks and the other kind
                    // of quote: "it's" needs no escape.
                    decoded += d;
                    ++j;
                }
                if (!closed) return Fail("a closing quote", token.column);
                token.kind = Token::Kind::String;
                token.text = std::move(decoded);
                i = j;
            } else {
                static constexpr std::string_view TwoChar[] = {"==", "!=", "<=", ">=", "&&", "||"};
                static constexpr std::string_view OneChar = "+-*/<>!()";
                const std::string_view rest = m_text.substr(i);
                token.kind = Token::Kind::Symbol;
                // Two-character symbols are tried first, otherwise <= would split into < and a
                // stray =. A lone =, & or | matches neither table and is refused.
                for (auto symbol : TwoChar) {
                    if (rest.starts_with(symbol)) token.text = std::string(symbol);
                }
                if (token.text.empty() && OneChar.find(static_cast<char>(c)) != OneChar.npos) {
                    token.text = std::string(1, static_cast<char>(c));
                }
                if (token.text.empty()) {
                    return Fail("a number, a name, a string or an operator", token.column);
                }
                i += token.text.size();
            }
            m_tokens.push_back(std::move(token));
        }
        // The End token is never consumed, so Peek always has a token to return, even for empty
        // text. Its column lies one past the last byte, where a missing operand is reported.
        Token end;
        end.kind = Token::Kind::End;
        end.column = m_text.size() + 1;
        m_tokens.push_back(end);
        return base::Ok();
    }

    const Token& Peek() const { return m_tokens[m_position]; }
    // The kind is tested along with the text, so the string literal "+" is not taken for an
    // operator.
    bool IsSymbol(std::string_view symbol) const {
        return Peek().kind == Token::Kind::Symbol && Peek().text == symbol;
    }
    bool IsWord(std::string_view word) const {
        return Peek().kind == Token::Kind::Name && Peek().text == word;
    }

    Error Fail(std::string_view expected, size_t column) const {
        return Error::Make(Error::Code::ParseError,
                           m_out.m_location.ToString() + ": malformed expression '" +
                               std::string(m_text) + "': expected " + std::string(expected) +
                               " at column " + std::to_string(column));
    }
    Error Expected(std::string_view what) const { return Fail(what, Peek().column); }

    // Returns an index and not a pointer because m_nodes may reallocate as it grows. Children are
    // added before their parent, so a parent's index is the larger one.
    int Add(Node node) {
        m_out.m_nodes.push_back(std::move(node));
        return static_cast<int>(m_out.m_nodes.size()) - 1;
    }
    int Binary(Operator op, int left, int right) {
        Node node;
        node.kind = Node::Kind::Binary;
        node.op = op;
        node.left = left;
        node.right = right;
        // The deeper side counts: joining subtrees of depth 3 and 1 gives 4.
        node.depth = 1 + std::max(m_out.m_nodes[static_cast<size_t>(left)].depth,
                                  m_out.m_nodes[static_cast<size_t>(right)].depth);
        return Add(std::move(node));
    }
    int Unary(Operator op, int operand) {
        Node node;
        node.kind = Node::Kind::Unary;
        node.op = op;
        node.left = operand;
        node.depth = 1 + m_out.m_nodes[static_cast<size_t>(operand)].depth;
        return Add(std::move(node));
    }

    // Entered for the whole expression with depth 0 and again for each parenthesis with depth + 1,
    // so 64 nested parentheses pass and the 65th fails here. An error in left ends the loop and is
    // returned.
    Result<int> ParseOr(int depth) {
        if (depth > MaxDepth) return Expected("less nesting");
        auto left = ParseAnd(depth);
        while (left && (IsWord("or") || IsSymbol("||"))) {
            ++m_position;
            auto right = ParseAnd(depth);
            if (!right) return right;
            // The tree so far becomes the left operand, so a or b or c groups as (a or b) or c.
            left = Binary(Operator::Or, *left, *right);
        }
        return left;
    }

    // Binds tighter than or: a or b and c becomes a or (b and c).
    Result<int> ParseAnd(int depth) {
        auto left = ParseNot(depth);
        while (left && (IsWord("and") || IsSymbol("&&"))) {
            ++m_position;
            auto right = ParseNot(depth);
            if (!right) return right;
            left = Binary(Operator::And, *left, *right);
        }
        return left;
    }

    // Sits above comparison, so not a == b means not (a == b). Each prefix recurses and raises
    // depth, which bounds a long run of "not" that opens no parenthesis.
    Result<int> ParseNot(int depth) {
        if (IsWord("not") || IsSymbol("!")) {
            if (depth > MaxDepth) return Expected("less nesting");
            ++m_position;
            auto operand = ParseNot(depth + 1);
            if (!operand) return operand;
            return Unary(Operator::Not, *operand);
        }
        return ParseComparison(depth);
    }

    Result<int> ParseComparison(int depth) {
        auto left = ParseAdditive(depth);
        if (!left) return left;
        static constexpr std::pair<std::string_view, Operator> Comparisons[] = {
            {"==", Operator::Equal},  {"!=", Operator::NotEqual},
            {"<", Operator::Less},    {"<=", Operator::LessEqual},
            {">", Operator::Greater}, {">=", Operator::GreaterEqual}};
        for (const auto& [symbol, op] : Comparisons) {
            if (IsSymbol(symbol)) {
                ++m_position;
                auto right = ParseAdditive(depth);
                if (!right) return right;
                // One comparison per level is allowed. 1 < 2 < 3 stops at the second <, since
                // grouping it from the left would compare a bool with 3.
                for (const auto& [other, unused] : Comparisons) {
                    if (IsSymbol(other)) return Expected("parentheses around a chained comparison");
                }
                return Binary(op, *left, *right);
            }
        }
        return left;
    }

    // Looping instead of recursing on the right makes the operators group from the left: 7 - 2 - 1
    // is (7 - 2) - 1, which is 4 and not 6.
    Result<int> ParseAdditive(int depth) {
        auto left = ParseMultiplicative(depth);
        while (left && (IsSymbol("+") || IsSymbol("-"))) {
            const Operator op = IsSymbol("+") ? Operator::Add : Operator::Subtract;
            ++m_position;
            auto right = ParseMultiplicative(depth);
            if (!right) return right;
            left = Binary(op, *left, *right);
        }
        return left;
    }

    Result<int> ParseMultiplicative(int depth) {
        auto left = ParseUnary(depth);
        while (left && (IsSymbol("*") || IsSymbol("/"))) {
            const Operator op = IsSymbol("*") ? Operator::Multiply : Operator::Divide;
            ++m_position;
            auto right = ParseUnary(depth);
            if (!right) return right;
            left = Binary(op, *left, *right);
        }
        return left;
    }

    // Binds tighter than * and /, so -a * b is (-a) * b, and a * -b needs no parentheses.
    Result<int> ParseUnary(int depth) {
        if (IsSymbol("-")) {
            if (depth > MaxDepth) return Expected("less nesting");
            ++m_position;
            auto operand = ParseUnary(depth + 1);
            if (!operand) return operand;
            return Unary(Operator::Negate, *operand);
        }
        return ParsePrimary(depth);
    }

    Result<int> ParsePrimary(int depth) {
        // The reference stays valid while m_position moves, because m_tokens no longer changes
        // once Lex has finished.
        const Token& token = Peek();
        Node node;
        switch (token.kind) {
            case Token::Kind::Int:
                // Literal is the default kind of a Node, so literal cases fill in the value alone.
                node.literal = Value(token.integer);
                break;
            case Token::Kind::Float:
                node.literal = Value(token.number);
                break;
            case Token::Kind::String:
                node.literal = Value(token.text);
                break;
            case Token::Kind::Name:
                if (token.text == "true" || token.text == "false") {
                    node.literal = Value(token.text == "true");
                } else if (token.text == "and" || token.text == "or" || token.text == "not") {
                    // An operator word where a value belongs, as in "1 + and", must not become a
                    // parameter name.
                    return Expected("a value before '" + token.text + "'");
                } else {
                    node.kind = Node::Kind::Name;
                    node.name = token.text;
                }
                break;
            case Token::Kind::Symbol:
                if (token.text == "(") {
                    ++m_position;
                    auto inner = ParseOr(depth + 1);
                    if (!inner) return inner;
                    if (!IsSymbol(")")) return Expected("')'");
                    ++m_position;
                    // Parentheses add no node of their own; they shape the tree through the order
                    // in which nodes are built.
                    return inner;
                }
                return Expected("a value");
            case Token::Kind::End:
            case Token::Kind::Num:
                return Expected("a value");
        }
        ++m_position;
        // Checked here so that f(1) gets a message of its own instead of the general one about a
        // missing operator.
        if (Peek().kind == Token::Kind::Symbol && Peek().text == "(") {
            return Expected("an operator (there are no function calls)");
        }
        return Add(std::move(node));
    }

    Expression& m_out;
    std::string_view m_text;
    std::vector<Token> m_tokens;
    size_t m_position = 0;
};

// The location must be set before Run, because the parser's error messages read it. m_root is
// assigned on success alone, and a failed parse discards the half-built expression.
Result<Expression> Expression::Parse(std::string_view text, const SourceLocation& where) {
    Expression expression;
    expression.m_text = std::string(text);
    expression.m_location = where;
    Parser parser(expression, text);
    auto root = parser.Run();
    if (!root) return root.error();
    expression.m_root = *root;
    return expression;
}

Result<Assignment> Assignment::Parse(std::string_view text, const SourceLocation& where) {
    const auto fail = [&](const std::string& why) {
        return Error::Make(Error::Code::ParseError, where.ToString() + ": malformed assignment '" +
                                                        std::string(text) + "': " + why);
    };
    size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    size_t end = begin;
    while (end < text.size() && IsNameChar(static_cast<unsigned char>(text[end]))) ++end;
    // The empty case is tested first because begin may equal text.size(), where text[begin] would
    // be out of range. The second test refuses names that start with a digit, such as 9x.
    if (end == begin || !IsNameStart(static_cast<unsigned char>(text[begin]))) {
        return fail("expected a parameter name first");
    }
    std::string name(text.substr(begin, end - begin));
    // ParsePrimary never reads these words as parameters, so a value stored under one could not be
    // used. Keep this list in step with the words handled there.
    if (name == "true" || name == "false" || name == "and" || name == "or" || name == "not") {
        return fail("'" + name + "' is not a parameter name");
    }
    size_t equals = end;
    while (equals < text.size() && (text[equals] == ' ' || text[equals] == '\t')) ++equals;
    // A second = directly after the first marks a comparison, so "x == 1" is refused as an
    // assignment.
    if (equals >= text.size() || text[equals] != '=' ||
        (equals + 1 < text.size() && text[equals + 1] == '=')) {
        return fail("expected '=' after the name");
    }
    // With nothing after the =, substr yields an empty view and the expression parser reports the
    // missing value. Columns in its errors count from just after the =, not from the start of the
    // row.
    auto value = Expression::Parse(text.substr(equals + 1), where);
    if (!value) return value.error();
    return Assignment{std::move(name), std::move(*value)};
}

}  // namespace novel
