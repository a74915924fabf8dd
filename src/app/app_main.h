#pragma once

namespace dikto::app {

// Starts the application: logging, the Qt application, the single-instance guard, the shell and
// the event loop. Returns the process exit status; a second instance hands "focus" to the first
// and returns 0, a failed start returns 1.
int run_application(int argc, char **argv);

}  // namespace dikto::app
