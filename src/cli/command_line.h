#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace dikto::cli {

struct VerbOption {
    const char *option;  // without the leading "--"
    const char *verb;    // the word sent to the running instance
    const char *help;
    const char *dbus_method;  // the method of the D-Bus interface
};

inline constexpr std::array<VerbOption, 5> VERBS{{
    {"toggle", "toggle", "start or stop dictation in the running instance", "Toggle"},
    {"start", "start", "start dictation in the running instance", "StartListening"},
    {"stop", "stop", "stop dictation in the running instance", "StopListening"},
    {"cancel", "cancel", "cancel the recording or transcription under way, without text", "Cancel"},
    {"settings", "settings", "open the settings of the running instance", "ShowSettings"},
}};

struct ParsedCommandLine {
    enum class Action { RunApplication, DeliverVerb, ShowVersion, ShowHelp, UsageError };
    Action action = Action::RunApplication;
    QString verb;   // for DeliverVerb
    QString error;  // for UsageError
};

// Parses the arguments after the program name.
ParsedCommandLine parse_command_line(const QStringList &arguments);

// The usage and option help shown for --help and after a usage error.
QString help_text();

// The D-Bus method of a verb, empty for an unknown verb.
QString dbus_method_for(const QString &verb);

}  // namespace dikto::cli
