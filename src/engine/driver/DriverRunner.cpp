/*
 * Runs the commands of a driver script in order against a DriverHost, which does the clicking, the
 * clock changes and the frames. RunFile reads and parses a script and gives it to Run, which
 * passes the commands to Execute and stops at the first failure, after a quit command or once the
 * host is closed. Objects are looked up by path when a command needs them, so no pointer is kept
 * from one command to the next. Tree and Timing build text that Execute writes to the output
 * stream.
 */
#include "engine/driver/DriverRunner.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/DriverHost.h"

namespace engine {
namespace {

using Kind = DriverCommand::Kind;

base::Error Fail(std::string message) {
    return base::Error::Make(base::Error::Code::InvalidArgument, std::move(message));
}

// Quotes a text for one line of output: escapes quotes, backslashes and line breaks.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Backslashes are escaped too, so that a backslash followed by an n in the text can be
        // told from a line break, which prints as \n.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

// Keeps references to both, so the host and the stream must outlive the runner.
DriverRunner::DriverRunner(DriverHost& host, std::ostream& out) : m_host(host), m_out(out) {}

base::Status DriverRunner::RunFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail("can't read the script");
    std::stringstream text;
    text << file.rdbuf();
    // The whole script is parsed before anything runs: a syntax error near its end means that no
    // command is carried out.
    auto commands = ParseDriverScript(text.str());
    if (!commands) return Fail(commands.error().message);
    return Run(*commands);
}

base::Status DriverRunner::Run(const std::vector<DriverCommand>& commands) {
    // Cleared so that a runner whose last script ended with a quit command can run another.
    m_quit = false;
    for (const DriverCommand& command : commands) {
        // A closed host is not a failure: the remaining commands are skipped and the run counts as
        // successful.
        if (m_host.isClosed()) break;
        base::Status status = Execute(command);
        if (!status) {
            // The line and the command name are added here, so Execute and its helpers report just
            // the cause. The code becomes InvalidArgument whatever the host returned; its message
            // is kept.
            return Fail("line " + std::to_string(command.line) + ": " +
                        std::string(DriverCommandName(command.kind)) + ": " +
                        status.error().message);
        }
        if (m_quit) break;
    }
    return base::Ok();
}

// Turns a missing object into an error, so a successful result holds a pointer that is not null.
base::Result<engine::GameObject*> DriverRunner::Resolve(const std::string& path) const {
    engine::GameObject* object = m_host.player().sceneManager().FindObject(path);
    if (!object) return Fail("no object " + path);
    return object;
}

base::Status DriverRunner::Execute(const DriverCommand& command) {
    switch (command.kind) {
        case Kind::Frames:
            m_host.RunFrames(command.frames);
            return base::Ok();
        case Kind::Wait:
            m_host.RunFor(command.seconds);
            return base::Ok();
        case Kind::Pause:
            m_host.player().SetPaused(true);
            return base::Ok();
        case Kind::Resume:
            m_host.player().SetPaused(false);
            return base::Ok();
        case Kind::Away: {
            // Already in the background: the time passes and the game stays there.
            const bool wasPaused = engine::Application::isPaused();
            // The game is paused before the clocks jump and resumed after, so it meets the gap as
            // time spent in the background rather than as one long frame.
            if (!wasPaused) m_host.player().SetPaused(true);
            m_host.AdvanceClocks(command.seconds);
            if (!wasPaused) m_host.player().SetPaused(false);
            return base::Ok();
        }
        case Kind::Clock:
            m_host.ShiftWallClock(command.seconds);
            return base::Ok();
        case Kind::Click:
        case Kind::Drag:
        case Kind::Type: {
            auto object = Resolve(command.path);
            if (!object) return object.error();
            // Checked before the host is asked, so that all three commands name the path in the
            // same way when the object or a parent of it is inactive.
            if (!(*object)->activeInHierarchy()) return Fail(command.path + " is inactive");
            if (command.kind == Kind::Click) return m_host.Click(**object);
            if (command.kind == Kind::Drag) return m_host.Drag(**object, command.dx, command.dy);
            return m_host.Type(**object, command.text);
        }
        // The object need not be active: the text of a hidden label can be compared as well.
        case Kind::ExpectText: {
            auto object = Resolve(command.path);
            if (!object) return object.error();
            auto text = m_host.TextOf(**object);
            if (!text) return text.error();
            if (*text != command.text) {
                return Fail(command.path + " shows " + Quoted(*text) + ", expected " +
                            Quoted(command.text));
            }
            return base::Ok();
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            // The object has to exist in both cases; a missing one does not pass as inactive.
            auto object = Resolve(command.path);
            if (!object) return object.error();
            const bool active = (*object)->activeInHierarchy();
            if (command.kind == Kind::ExpectActive && !active) {
                return Fail(command.path + " is inactive");
            }
            if (command.kind == Kind::ExpectInactive && active) {
                return Fail(command.path + " is active");
            }
            return base::Ok();
        }
        case Kind::Screenshot:
            // Here the path names the PNG file to write, not an object.
            return m_host.SaveScreenshot(command.path);
        case Kind::Tree:
            // Flushed so that whoever reads the output sees it before the next command runs.
            m_out << Tree() << std::flush;
            return base::Ok();
        case Kind::Quit:
            m_quit = true;
            return base::Ok();
        case Kind::WaitText:
            return WaitForText(command.path);
        case Kind::Timing:
            m_out << Timing() << std::flush;
            return base::Ok();
        case Kind::WaitActive:
            return WaitForActive(command.path, command.seconds);
        // Not a command that can run; it falls through to the failure below.
        case Kind::Num:
            break;
    }
    return Fail("unknown command");
}

base::Status DriverRunner::WaitForText(const std::string& path) {
    // Looks before running a frame, so text that is already there costs no frames.
    for (int frame = 0; frame <= WaitTextFrames && !m_host.isClosed(); ++frame) {
        // An object still being made (a list filling itself) is waited for too.
        auto object = Resolve(path);
        if (object) {
            // No text and empty text both mean that the wait goes on.
            if (auto text = m_host.TextOf(**object); text && !text->empty()) return base::Ok();
        } else if (frame == WaitTextFrames) {
            // At the last look a missing object is reported as such, which says more than that it
            // showed no text.
            return object.error();
        }
        m_host.RunFrames(1);
    }
    return Fail(path + " showed no text within " + std::to_string(WaitTextFrames) + " frames");
}

base::Status DriverRunner::WaitForActive(const std::string& path, double limitSeconds) {
    // Counted in frames of 1/60 s, as the virtual clock runs them; the object may belong to a
    // scene that is not loaded yet.
    const long limitFrames = static_cast<long>(limitSeconds * 60.0 + 0.5);
    // The limit is rounded to the nearest frame: 0.5 s gives 30 frames and up to 31 looks, and a
    // limit of 0 still looks once.
    for (long frame = 0; frame <= limitFrames && !m_host.isClosed(); ++frame) {
        // Asks the scene manager directly, since an object not found is no error here, just a
        // reason to run another frame.
        engine::GameObject* object = m_host.player().sceneManager().FindObject(path);
        if (object && object->activeInHierarchy()) return base::Ok();
        m_host.RunFrames(1);
    }
    // Closing ends the wait without a failure; Run then stops before its next command.
    if (m_host.isClosed()) return base::Ok();
    // A stream prints 2 seconds as "2", where std::to_string would give "2.000000".
    std::ostringstream limit;
    limit << limitSeconds;
    return Fail(path + " was not active within " + limit.str() + " s");
}

// Gives one line of name=value pairs, such as "timing since_launch_s=1.250 cpu_s=0.310 frames=90
// drawn=88"; the first pair is left out when the variable is unset or empty.
std::string DriverRunner::Timing() const {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    out << "timing";
    // The launcher may pass the moment it started the program, in seconds since the epoch
    // ($EPOCHREALTIME in bash), so that the process's own start-up counts too.
    if (const char* launch = std::getenv("TOBIRUNE_LAUNCH_TIME"); launch && *launch) {
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        out << " since_launch_s=" << now - std::strtod(launch, nullptr);
    }
    out << " cpu_s=" << static_cast<double>(std::clock()) / CLOCKS_PER_SEC
        << " frames=" << engine::Time::frameCount() << " drawn=" << m_host.player().drawnFrames()
        << '\n';
    return out.str();
}

// Lists the valid scenes by name with their objects below, two spaces deeper per level, as in "
// Title [active] "Hello"" for a root. The mark is the object's own switch, so a child can read
// [active] under an inactive parent.
std::string DriverRunner::Tree() const {
    std::ostringstream out;
    // A std::function rather than a plain lambda, because the body has to call itself for the
    // children.
    std::function<void(const engine::GameObject&, int)> visit =
        [&](const engine::GameObject& object, int depth) {
            // Leaves out the object together with everything below it.
            if (object.isDestroyed()) return;
            out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.name()
                << (object.activeSelf() ? " [active]" : " [inactive]");
            // TextOf fails for an object without a label or input field, and then nothing is added
            // to its line.
            if (auto text = m_host.TextOf(object)) out << ' ' << Quoted(*text);
            out << '\n';
            for (const auto& child : object.children()) visit(*child, depth + 1);
        };
    for (engine::Scene* scene : m_host.player().sceneManager().scenes()) {
        if (!scene->IsValid()) continue;
        out << scene->name() << '\n';
        for (const auto& root : scene->roots()) visit(*root, 1);
    }
    return out.str();
}

}  // namespace engine
