/*
 * Turns script text into a list of DriverCommand values, one for each line that is neither blank
 * nor a comment. ParseDriverScript cuts the text into lines, looks the first word up in Names and
 * hands the remainder to a LineParser, which fills the fields that kind uses. LineParser eats its
 * view from the front through NextWord, so the order of its reads is the order of the arguments.
 * Errors from inside a line hold only the reason; ParseDriverScript puts the line number and
 * command name in front. The first error ends parsing and drops the commands collected so far.
 */
#include "engine/driver/DriverScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/Duration.h"

namespace engine {
namespace {

using Kind = DriverCommand::Kind;

// The index is the enum value, so this order must follow DriverCommand::Kind exactly: "wait-text"
// sits at 15 because Kind::WaitText is 15. A new kind without a word here would still compile and
// leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Kind::Num)> Names = {
    "frames",     "wait", "pause", "resume",      "away",          "clock",
    "click",      "drag", "type",  "expect-text", "expect-active", "expect-inactive",
    "screenshot", "tree", "quit",  "wait-text",   "timing",        "wait-active"};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Also strips '\r' at both ends, so scripts with CRLF line ends parse like those with LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Reads one word from the front of `rest`; nothing at the end of the line. A quoted word may
// hold spaces and the escapes \" and \\.
base::Result<std::optional<std::string>> NextWord(std::string_view& rest) {
    rest = Trim(rest);
    if (rest.empty()) return std::optional<std::string>();
    std::string word;
    if (rest.front() != '"') {
        size_t end = 0;
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
        word.assign(rest.substr(0, end));
        rest.remove_prefix(end);
        return std::optional<std::string>(std::move(word));
    }
    // Starts at 1 to step over the opening quote.
    for (size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            word += rest[++i];
        } else if (c == '"') {
            // The closing quote must end the word: "a"b is an error rather than two words or one
            // joined word.
            if (i + 1 < rest.size() && !IsSpace(rest[i + 1])) {
                return base::Error::Make(base::Error::Code::ParseError,
                                         "text after a closing quote");
            }
            // i is the index of the closing quote. For "ab" 5 it is 3, so four characters go and
            // the next read starts at the space before 5.
            rest.remove_prefix(i + 1);
            return std::optional<std::string>(std::move(word));
        } else {
            word += c;
        }
    }
    return base::Error::Make(base::Error::Code::ParseError, "unterminated quote");
}

// The match is exact and case-sensitive. Num has no entry in Names, so it can't come out of here.
std::optional<Kind> KindFromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<Kind>(i);
    }
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // rejects "1.5x". It also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int is reported through error, so it fails here instead of wrapping.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Parses the arguments of one command; the message says what is wrong, without the line.
class LineParser {
public:
    // Holds a reference to the command and a view into the script text, so both must outlive the
    // parser.
    LineParser(DriverCommand& command, std::string_view rest) : m_command(command), m_rest(rest) {}

    // Fields are written as soon as they are read, so a failed parse can leave the command half
    // filled. The caller must not use it then.
    base::Status Parse() {
        switch (m_command.kind) {
            case Kind::Frames: {
                auto word = Required("a frame count");
                if (!word) return word.error();
                const auto count = ParseCount(*word);
                if (!count) return Fail("bad frame count '" + *word + "'");
                m_command.frames = *count;
                return End();
            }
            case Kind::Wait:
            case Kind::Away:
            case Kind::Clock: {
                auto word = Required("a duration");
                if (!word) return word.error();
                const auto seconds = base::ParseDurationSeconds(*word);
                if (!seconds)
                    return Fail("bad duration '" + *word + "' (e.g. 13h, 90s, 1h30m, 1500ms)");
                // Clock may go backwards, but waiting or being away for less than no time is
                // refused: "clock -90s" passes and "away -2h" fails.
                if (*seconds < 0 && m_command.kind != Kind::Clock) {
                    return Fail("a negative duration only makes sense for clock");
                }
                m_command.seconds = *seconds;
                return End();
            }
            case Kind::Click:
            case Kind::WaitText:
            case Kind::ExpectActive:
            case Kind::ExpectInactive: {
                auto word = Required("an object path");
                if (!word) return word.error();
                m_command.path = std::move(*word);
                return End();
            }
            case Kind::WaitActive: {
                auto word = Required("an object path");
                if (!word) return word.error();
                m_command.path = std::move(*word);
                m_command.seconds = DriverCommand::DefaultWaitActiveSeconds;
                auto limit = NextWord(m_rest);
                if (!limit) return limit.error();
                // Two layers are checked: a failed Result means bad quoting, while an empty
                // optional means no limit was given and the default set above stays.
                if (limit.value()) {
                    const auto seconds = base::ParseDurationSeconds(*limit.value());
                    // Zero is refused as well as negative values, so a limit always leaves some
                    // time to wait.
                    if (!seconds || *seconds <= 0) {
                        return Fail("bad time limit '" + *limit.value() + "' (e.g. 90s, 10m)");
                    }
                    m_command.seconds = *seconds;
                }
                return End();
            }
            case Kind::Drag: {
                auto path = Required("an object path");
                if (!path) return path.error();
                m_command.path = std::move(*path);
                auto dx = Required("DX");
                if (!dx) return dx.error();
                auto dy = Required("DY");
                if (!dy) return dy.error();
                // Both words are read before either is parsed, so "drag Boot/List up" reports the
                // missing DY and not the bad DX.
                const auto x = ParseFloat(*dx);
                const auto y = ParseFloat(*dy);
                if (!x || !y) return Fail("bad drag distance '" + *dx + " " + *dy + "'");
                m_command.dx = *x;
                m_command.dy = *y;
                return End();
            }
            case Kind::Type:
            case Kind::ExpectText: {
                auto path = Required("an object path");
                if (!path) return path.error();
                m_command.path = std::move(*path);
                return RestAsText();
            }
            case Kind::Screenshot: {
                auto file = Required("a file name");
                if (!file) return file.error();
                if (!file->ends_with(".png")) return Fail("the screenshot file must end in .png");
                m_command.path = std::move(*file);
                return End();
            }
            case Kind::Pause:
            case Kind::Resume:
            case Kind::Tree:
            case Kind::Quit:
            case Kind::Timing:
            case Kind::Num:
                return End();
        }
        return End();
    }

private:
    static base::Error Fail(std::string message) {
        return base::Error::Make(base::Error::Code::ParseError, std::move(message));
    }

    // Turns the end of the line into an error naming what was expected. A quoted empty word still
    // counts as a word, so "" gets past this check.
    base::Result<std::string> Required(const char* what) {
        auto word = NextWord(m_rest);
        if (!word) return word.error();
        if (!word.value()) return Fail(std::string("missing ") + what);
        return std::move(*word.value());
    }

    // Rejects leftovers: after "frames 2 3" has read its count, " 3" remains and the message names
    // '3'.
    base::Status End() {
        if (!Trim(m_rest).empty()) {
            return Fail("unexpected '" + std::string(Trim(m_rest)) + "'");
        }
        return base::Ok();
    }

    // TEXT: one quoted word, or the rest of the line as written.
    base::Status RestAsText() {
        const std::string_view rest = Trim(m_rest);
        if (rest.empty()) return Fail("missing text (use \"\" for an empty text)");
        if (rest.front() == '"') {
            auto word = NextWord(m_rest);
            if (!word) return word.error();
            // The optional surely holds a word here, because rest was not empty.
            m_command.text = std::move(*word.value());
            return End();
        }
        // Without an opening quote nothing is unescaped: say "hi" keeps its quotes, and inner
        // spaces stay as typed. Only the blanks around the text are gone.
        m_command.text = std::string(rest);
        m_rest = {};
        return base::Ok();
    }

    DriverCommand& m_command;
    std::string_view m_rest;
};

}  // namespace

std::string_view DriverCommandName(DriverCommand::Kind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < Names.size() ? Names[index] : std::string_view("?");
}

base::Result<std::vector<DriverCommand>> ParseDriverScript(std::string_view script) {
    std::vector<DriverCommand> commands;
    int lineNumber = 0;
    // The second condition lets an empty script through once; lineNumber is 1 after that and the
    // loop ends. A final newline does not add a line.
    while (!script.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t newline = script.find('\n');
        std::string_view line = Trim(script.substr(0, newline));
        // Without the npos case, newline + 1 would wrap to 0 and the same text would be read again
        // without end.
        script =
            newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);
        // '#' counts only as the first character after blanks. "frames 1 # x" fails with
        // unexpected '# x'.
        if (line.empty() || line.front() == '#') continue;

        size_t wordEnd = 0;
        while (wordEnd < line.size() && !IsSpace(line[wordEnd])) ++wordEnd;
        const std::string_view name = line.substr(0, wordEnd);
        const auto kind = KindFromName(name);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!kind) {
            return base::Error::Make(base::Error::Code::ParseError,
                                     where + "unknown command '" + std::string(name) + "'");
        }
        DriverCommand command;
        command.kind = *kind;
        command.line = lineNumber;
        // The view handed over still starts with the separator after the command name; NextWord
        // and Trim remove it.
        const base::Status parsed = LineParser(command, line.substr(wordEnd)).Parse();
        if (!parsed) {
            return base::Error::Make(base::Error::Code::ParseError,
                                     where + std::string(name) + ": " + parsed.error().message);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace engine
