#pragma once

namespace server {

// The whole program: "serve" runs the server until SIGINT or SIGTERM; "admin" changes the
// database and exits. Returns the process exit code.
int ServerMain(int argc, char** argv);

}  // namespace server
