#include "cli/command_line.h"

#include <QCommandLineParser>

namespace dikto::cli {
namespace {

const char *DESCRIPTION =
    "System-wide speech-to-text for Linux. Run without flags to start the app.";

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("show this help message and exit")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("show the program's version and exit")};
    // Read by the application itself; the login entry starts dikto with it.
    QCommandLineOption hidden{QStringLiteral("hidden"),
                              QStringLiteral("start in the tray without showing the window")};
    std::vector<QCommandLineOption> verbs;

    Parser() {
        parser.setApplicationDescription(QString::fromLatin1(DESCRIPTION));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(hidden);
        for (const auto &verb : VERBS) {
            verbs.emplace_back(QString::fromLatin1(verb.option), QString::fromLatin1(verb.help));
            parser.addOption(verbs.back());
        }
    }
};

}  // namespace

ParsedCommandLine parse_command_line(const QStringList &arguments) {
    Parser parser;
    ParsedCommandLine result;
    if (!parser.parser.parse(QStringList{QStringLiteral("dikto")} + arguments)) {
        result.action = ParsedCommandLine::Action::UsageError;
        result.error = parser.parser.errorText();
        return result;
    }
    if (!parser.parser.positionalArguments().isEmpty()) {
        result.action = ParsedCommandLine::Action::UsageError;
        result.error = QStringLiteral("unrecognized arguments: %1")
                           .arg(parser.parser.positionalArguments().join(QLatin1Char(' ')));
        return result;
    }
    if (parser.parser.isSet(parser.help)) {
        result.action = ParsedCommandLine::Action::ShowHelp;
        return result;
    }
    if (parser.parser.isSet(parser.version)) {
        result.action = ParsedCommandLine::Action::ShowVersion;
        return result;
    }
    QStringList chosen;
    for (std::size_t index = 0; index < VERBS.size(); ++index) {
        if (parser.parser.isSet(parser.verbs[index])) {
            chosen << QString::fromLatin1(VERBS[index].verb);
        }
    }
    if (chosen.size() > 1) {
        result.action = ParsedCommandLine::Action::UsageError;
        result.error = QStringLiteral("the options --%1 are mutually exclusive")
                           .arg(chosen.join(QStringLiteral(", --")));
        return result;
    }
    if (chosen.size() == 1) {
        result.action = ParsedCommandLine::Action::DeliverVerb;
        result.verb = chosen.front();
    }
    return result;
}

QString help_text() {
    const Parser parser;
    const QString text = parser.parser.helpText();
    // Qt names the program by the path it was started with, or not at all before the application
    // object exists; the help names it the way users call it.
    return QStringLiteral("usage: dikto [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
}

QString dbus_method_for(const QString &verb) {
    for (const auto &known : VERBS) {
        if (verb == QLatin1String(known.verb)) {
            return QString::fromLatin1(known.dbus_method);
        }
    }
    return {};
}

}  // namespace dikto::cli
