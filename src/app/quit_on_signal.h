#pragma once

class QObject;

namespace dikto::app {

// Turns SIGTERM, SIGINT and SIGHUP (SIGBREAK instead of SIGHUP on Windows) into an orderly quit
// of the application (as at a session's logout), so that shutdown runs and the single-instance
// socket is released.
void quit_on_termination_signals(QObject *parent);

}  // namespace dikto::app
