#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which pages an in-app web view keeps and listens to. A page is trusted when it is served over
// https from one of the listed origins, or when it is a file inside the folder of the game's own
// pages. Only trusted main-frame pages may send messages to the game; the view sends every
// other site to the desktop browser. Both the desktop web view and the fake apply this one rule.
class WebPageTrust {
public:
    struct Policy {
        // "https://host" or "https://host:port"; compared without case, a default port of 443
        // equal to none.
        std::vector<std::string> origins;
        // Absolute folder of the game's own pages; empty trusts no file page.
        std::string localPageFolder;
    };

    // Where a message came from, as the web view reports it.
    struct MessageSource {
        std::string pageUrl;
        bool isMainFrame = true;
    };

    // At most this many refused messages are written to the log in one run, so that a page
    // cannot flood it.
    static constexpr int MaxRefusalLogs = 20;
    // Longest message a page may send; a longer one is refused.
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    // Longest text of a page that goes into the log.
    static constexpr std::size_t MaxLoggedBytes = 160;

    void SetPolicy(Policy policy);
    const Policy& policy() const { return m_policy; }

    bool IsTrusted(std::string_view url) const;
    // True when `message` may reach the game: it comes from the main frame of a trusted page
    // and is at most MaxMessageBytes long. A refusal is logged (a warning naming the sender,
    // capped and sanitised, see ForLog) and counted.
    bool Admit(std::string_view message, const MessageSource& source);
    int refusedCount() const { return m_refused; }

    // `text` made safe for one log line: control characters and invalid UTF-8 become '?', and
    // a text longer than `maxBytes` is cut at a character boundary and ends with "…".
    static std::string ForLog(std::string_view text, std::size_t maxBytes = MaxLoggedBytes);
    // "https://host[:port]" of an https address in lower case with a default port dropped;
    // empty when the address is not https or its authority is malformed (holds user
    // information, a backslash or nothing).
    static std::string HttpsOrigin(std::string_view url);
    // The local path of a "file://" address, percent-decoded and normalised; empty when it is
    // no file address or holds an encoded NUL.
    static std::string FilePath(std::string_view url);

private:
    Policy m_policy;
    int m_refused = 0;
};

}  // namespace engine
