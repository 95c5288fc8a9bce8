#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/driver/DriverScript.h"

namespace engine {
class GameObject;
}

namespace engine {

class DriverHost;

// Runs driver commands one after another against a host. The first failing command stops the
// run with "line N: <command>: <why>"; `quit` (or a closed window) ends it successfully.
// `tree` writes to `out`, which must outlive the runner.
class DriverRunner {
public:
    DriverRunner(DriverHost& host, std::ostream& out);

    base::Status Run(const std::vector<DriverCommand>& commands);
    // Reads and parses the file, then runs it. Errors leave the path out: the caller names it.
    base::Status RunFile(const std::string& path);
    // True when the last run ended with quit.
    bool quitRequested() const { return m_quit; }

    // The object tree of every loaded scene, one object a line, indented by depth:
    // "name [active]" or "name [inactive]", then ` "text"` for objects that show a text.
    std::string Tree() const;
    // "timing since_launch_s=S cpu_s=C frames=N drawn=D": seconds since TOBIRUNE_LAUNCH_TIME
    // (left out when unset), the process's CPU seconds, frames run and frames drawn.
    std::string Timing() const;

    // How long wait-text runs frames before it fails (10 s at 60 frames a second).
    static constexpr int WaitTextFrames = 600;

private:
    base::Status Execute(const DriverCommand& command);
    base::Status WaitForText(const std::string& path);
    base::Status WaitForActive(const std::string& path, double limitSeconds);
    base::Result<engine::GameObject*> Resolve(const std::string& path) const;

    DriverHost& m_host;
    std::ostream& m_out;
    bool m_quit = false;
};

}  // namespace engine
