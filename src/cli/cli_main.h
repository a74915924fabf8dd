#pragma once

#include <optional>

namespace dikto::cli {

// Handles the command line when it is not a request to start the application: forwards a verb to
// the running instance, or prints the version or help. Returns the exit status, 0, 1 (no instance
// to talk to) or 2 (usage error); absent when the arguments ask for the application itself.
std::optional<int> cli_main(int argc, char **argv);

}  // namespace dikto::cli
