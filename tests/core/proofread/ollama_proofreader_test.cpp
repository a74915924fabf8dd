// SPDX-License-Identifier: MIT
#include "core/proofread/ollama_proofreader.h"
#include "service_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dikto::proofread {
namespace {

using testing::ServiceServer;

const QString SYSTEM = QStringLiteral("Fix it.");

ServiceServer::Reply chat(std::vector<QByteArray> lines, int status = 200) {
    return {status, std::move(lines), false};
}

ProofreadError proofread_error(OllamaProofreader &provider, const QString &text) {
    try {
        provider.proofread(text, QStringLiteral("light"), QStringLiteral("en"), {}, SYSTEM);
    } catch (const ProofreadError &error) {
        return error;
    }
    ADD_FAILURE() << "no ProofreadError";
    return ProofreadError({});
}

TEST(OllamaProofreader, StreamsTheAnswerAndReportsTheCounts) {
    ServiceServer server;
    server.reply(
        "/api/chat",
        chat({"{\"message\":{\"role\":\"assistant\",\"content\":\" Hello\"},\"done\":false}\n",
              "\n{\"message\":{\"role\":\"assistant\",\"content\":\"\"},\"done\":false}\n"
              "{\"message\":{\"role\":\"assistant\",\"content\":\", wor",
              "ld. \"},\"done\":false}\r\n",
              "{\"done\": true, \"prompt_eval_count\": 31, \"eval_count\": 12}\n"}));
    OllamaProofreader provider({}, QStringLiteral("gemma3:12b"), server.base_url());
    std::vector<QString> chunks;
    const ProofreadResult result = provider.proofread(
        QStringLiteral(" hello world "), QStringLiteral("light"), QStringLiteral("en"),
        [&](const QString &answer) { chunks.push_back(answer); }, SYSTEM);

    EXPECT_EQ(result, (ProofreadResult{QStringLiteral("Hello, world."), 31, 12, std::nullopt}));
    EXPECT_EQ(chunks,
              (std::vector<QString>{QStringLiteral(" Hello"), QStringLiteral(" Hello, world. ")}));
    const std::vector<ServiceServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(received[0].has_header("Authorization"));
    EXPECT_EQ(received[0].body,
              "{\"model\":\"gemma3:12b\",\"messages\":[{\"role\":\"system\",\"content\":\"Fix "
              "it.\"},{\"role\":\"user\",\"content\":\" hello world \"}],\"stream\":true,"
              "\"options\":{\"temperature\":0,\"num_predict\":320}}");
}

TEST(OllamaProofreader, AnErrorStatusKeepsTheStartOfTheBody) {
    ServiceServer server;
    const QByteArray body = "{\"error\":\"model 'gemma3' not found\"}" + QByteArray(300, ' ');
    server.reply("/api/chat", chat({body.left(100), body.mid(100)}, 404));
    OllamaProofreader provider({}, {}, server.base_url());
    const ProofreadError error = proofread_error(provider, QStringLiteral("text"));
    EXPECT_EQ(error.message(),
              QStringLiteral("Ollama (local): HTTP 404: ") + QString::fromUtf8(body.left(200)));
    EXPECT_EQ(error.hint(), QString());
}

TEST(OllamaProofreader, AnUnreadableStreamOrNoServerSaysHowToStartOllama) {
    ServiceServer server;
    server.reply("/api/chat",
                 chat({"{\"message\":{\"content\":\"Hi\"}}\n", "<html>oops</html>\n"}));
    const QString hint = QStringLiteral(
        "Is Ollama running? Install from https://ollama.com and run `ollama pull gemma3`.");
    for (const QString &base : {server.base_url(), ServiceServer::refusing_base_url()}) {
        OllamaProofreader provider({}, {}, base);
        const ProofreadError error = proofread_error(provider, QStringLiteral("text"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Ollama unreachable: ")))
            << error.message().toStdString();
        EXPECT_EQ(error.hint(), hint);
    }
}

TEST(OllamaProofreader, AnEmptyAnswerIsAnError) {
    ServiceServer server;
    server.reply("/api/chat", chat({"{\"message\":{\"content\":\"  \\n\"}}\n",
                                    "{\"done\":true,\"prompt_eval_count\":null}\n"}));
    OllamaProofreader provider({}, {}, server.base_url());
    EXPECT_EQ(proofread_error(provider, QStringLiteral("text")).message(),
              QStringLiteral("Ollama (local): empty response"));
}

TEST(OllamaProofreader, TheConnectionTestLooksForTheModel) {
    ServiceServer server;
    server.reply("/api/tags",
                 chat({"{\"models\":[{\"name\":\"llama3:8b\"},{\"name\":\"gemma3:12b\"},"
                       "{\"name\":\"mistral-nemo:latest\"}]}"}));
    EXPECT_EQ(OllamaProofreader({}, {}, server.base_url()).test_connection(),
              std::make_pair(true, QStringLiteral("Ollama (local): OK (gemma3 available)")));
    EXPECT_EQ(OllamaProofreader({}, QStringLiteral("mistral"), server.base_url()).test_connection(),
              std::make_pair(true, QStringLiteral("Ollama (local): running, but mistral is not "
                                                  "pulled — run `ollama pull mistral`")));
    const auto [ok, message] =
        OllamaProofreader({}, {}, ServiceServer::refusing_base_url()).test_connection();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(message.isEmpty());
}

// Listens on a loopback port as another user of this machine (a forked child that dropped to
// `uid`) and reports each connection it accepts on a pipe.
class ForeignListener {
public:
    explicit ForeignListener(uid_t uid) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(accepted_) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
                ::_exit(1);
            }
            const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
                ::listen(listener, 4) != 0 ||
                ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
                ::_exit(1);
            }
            const quint16 port = ntohs(address.sin_port);
            (void)!::write(ready[1], &port, sizeof port);
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                (void)!::write(accepted_[1], "c", 1);
                ::close(connection);
            }
        }
        ::close(ready[1]);
        if (::read(ready[0], &port_, sizeof port_) != sizeof port_) {
            port_ = 0;
        }
        ::close(ready[0]);
    }
    ~ForeignListener() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    quint16 port() const { return port_; }
    bool was_connected() const {
        pollfd waiting{accepted_[0], POLLIN, 0};
        return ::poll(&waiting, 1, 200) > 0;
    }

private:
    pid_t child_ = -1;
    int accepted_[2] = {-1, -1};
    quint16 port_ = 0;
};

// Another user's server on the loopback port received the dictation and had its own text
// delivered. It is refused before anything is sent, and the connection test says so too.
TEST(OllamaProofreader, AServerOfAnotherUserIsRefusedBeforeAnythingIsSent) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "starting a server as another user needs root";
    }
    const ForeignListener listener(4321);
    ASSERT_NE(listener.port(), 0);
    for (const char *host : {"127.0.0.1", "localhost"}) {
        OllamaProofreader provider(
            {}, {}, QStringLiteral("http://%1:%2").arg(QLatin1String(host)).arg(listener.port()));
        const ProofreadError error = proofread_error(provider, QStringLiteral("my own words"));
        EXPECT_EQ(error.message(), QStringLiteral("The server on local port %1 belongs to another "
                                                  "user of this computer (user ID 4321); nothing "
                                                  "was sent to it.")
                                       .arg(listener.port()))
            << host;
        EXPECT_FALSE(error.hint().isEmpty());
        const auto [reached, message] = provider.test_connection();
        EXPECT_FALSE(reached);
        EXPECT_TRUE(message.contains(QStringLiteral("another user"))) << message.toStdString();
    }
    EXPECT_FALSE(listener.was_connected()) << "not even a connection was made";
}

}  // namespace
}  // namespace dikto::proofread
