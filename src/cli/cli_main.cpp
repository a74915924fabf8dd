#include "cli/cli_main.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "cli/command_line.h"
#include "cli/deliver_verb.h"
#include "core/ipc/socket_directory.h"
#include "core/version.h"

namespace dikto::cli {
namespace {

void print(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

std::optional<int> cli_main(int argc, char **argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    const ParsedCommandLine parsed = parse_command_line(arguments);
    switch (parsed.action) {
        case ParsedCommandLine::Action::UsageError:
            print(stderr, help_text() + QStringLiteral("dikto: error: %1\n").arg(parsed.error));
            return 2;
        case ParsedCommandLine::Action::ShowHelp:
            print(stdout, help_text());
            return 0;
        case ParsedCommandLine::Action::ShowVersion:
            print(stdout, QStringLiteral("dikto %1\n").arg(QString::fromLatin1(VERSION)));
            return 0;
        case ParsedCommandLine::Action::RunApplication:
            return std::nullopt;
        case ParsedCommandLine::Action::DeliverVerb:
            break;
    }

    std::unique_ptr<QCoreApplication> owned_application;
    if (QCoreApplication::instance() == nullptr) {
        static int core_argc = 1;
        static char *core_argv[] = {argv[0], nullptr};
        owned_application = std::make_unique<QCoreApplication>(core_argc, core_argv);
    }
    if (const VerbDelivery delivery = deliver_verb(parsed.verb); delivery.delivered) {
        if (delivery.refusal.isEmpty()) {
            return 0;
        }
        print(stderr, QStringLiteral("dikto: %1\n").arg(delivery.refusal));
        return 1;
    }
    if (const SocketDirectory directory = socket_directory(); directory.path.isEmpty()) {
        print(stderr, QStringLiteral("dikto: %1\n").arg(directory.problem));
    }
    print(stderr,
          QStringLiteral("dikto: no running instance to talk to (start it with `dikto`)\n"));
    return 1;
}

}  // namespace dikto::cli
