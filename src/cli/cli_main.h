#pragma once

namespace dikto::cli {

// The executable's entry: forwards a verb to the running instance, prints the version or help,
// or starts the application. Exit status 0, 1 (no instance to talk to) or 2 (usage error).
int cli_main(int argc, char **argv);

}  // namespace dikto::cli
