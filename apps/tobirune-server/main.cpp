/*
 * Hands the command line to server::ServerMain and exits with its result.
 */
#include "server/ServerMain.h"

int main(int argc, char** argv) { return server::ServerMain(argc, argv); }
