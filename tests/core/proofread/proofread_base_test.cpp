// SPDX-License-Identifier: MIT
#include "core/proofread/prompts.h"
#include "core/proofread/proofread_provider.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace dikto::proofread {
namespace {

// Records what a provider would send instead of sending it.
class RecordingProvider : public ProofreadProvider {
public:
    RecordingProvider()
        : ProofreadProvider({"recording", "Recording", "default-model", false}, {}, {}) {}

    using ProofreadProvider::raise_for_status;

    int requests = 0;
    QString system;
    QString text;

protected:
    ProofreadResult request(const QString &system_prompt, const QString &sent_text,
                            const ChunkCallback &) override {
        ++requests;
        system = system_prompt;
        text = sent_text;
        return {QStringLiteral("corrected"), 3, 4, std::nullopt};
    }
    std::pair<bool, QString> check_connection() override {
        throw std::runtime_error("no server here");
    }
};

TEST(Prompts, EveryBuiltInLevelHasAPromptInBothLanguages) {
    for (const char *language : {"en", "sv"}) {
        for (const std::string_view level : LEVELS) {
            const QString prompt = load_prompt(QString::fromUtf8(level.data(), level.size()),
                                               QString::fromLatin1(language));
            EXPECT_FALSE(prompt.trimmed().isEmpty()) << language << " " << level;
        }
    }
    EXPECT_NE(load_prompt(QStringLiteral("light"), QStringLiteral("sv")),
              load_prompt(QStringLiteral("light"), QStringLiteral("en")));
}

TEST(Prompts, AnyOtherLanguageReadsTheEnglishPrompts) {
    EXPECT_EQ(load_prompt(QStringLiteral("rewrite"), QStringLiteral("de")),
              load_prompt(QStringLiteral("rewrite"), QStringLiteral("en")));
}

TEST(Prompts, AnUnknownLevelIsAPlainErrorWithoutHint) {
    try {
        load_prompt(QStringLiteral("heavy"), QStringLiteral("en"));
        FAIL() << "no error";
    } catch (const ProofreadError &) {
        FAIL() << "a level outside the list is not a user-facing error";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "unknown level: heavy");
    }
}

struct BrokenPromptsCase {
    const char *sv_contents;  // nullptr: no sv.json at all
    const char *message;
};

TEST(Prompts, ABrokenPromptFileFailsWithAReinstallHintAndNoFallback) {
    const BrokenPromptsCase cases[] = {
        {nullptr, "Bundled proofreading prompts are unavailable."},
        {"{\"light\": \"x\",", "Bundled proofreading prompts are unavailable."},
        {"[\"light\"]", "Bundled proofreading prompts are unavailable."},
        {"{\"light\": \"x\", \"standard\": \"y\"}",
         "Bundled proofreading prompts are unavailable."},
        {"{\"rewrite\": 42}", "Bundled proofreading prompts are invalid."},
        {"{\"rewrite\": \" \\n \"}", "Bundled proofreading prompts are invalid."},
    };
    for (const BrokenPromptsCase &broken : cases) {
        QTemporaryDir dir;
        QFile english(dir.filePath(QStringLiteral("en.json")));
        ASSERT_TRUE(english.open(QIODevice::WriteOnly));
        english.write(R"({"light": "a", "standard": "b", "rewrite": "c"})");
        english.close();
        if (broken.sv_contents != nullptr) {
            QFile swedish(dir.filePath(QStringLiteral("sv.json")));
            ASSERT_TRUE(swedish.open(QIODevice::WriteOnly));
            swedish.write(broken.sv_contents);
        }
        try {
            load_prompt(QStringLiteral("rewrite"), QStringLiteral("sv"), dir.path());
            ADD_FAILURE() << "no error for " << (broken.sv_contents ? broken.sv_contents : "none");
        } catch (const ProofreadError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(broken.message));
            EXPECT_EQ(error.hint(), QStringLiteral("Reinstall Dikto and try again."));
        }
        EXPECT_EQ(load_prompt(QStringLiteral("rewrite"), QStringLiteral("en"), dir.path()),
                  QStringLiteral("c"));
    }
}

TEST(Proofread, BlankTextSendsNothingEvenForAnUnknownLevel) {
    RecordingProvider provider;
    EXPECT_EQ(provider.proofread(QStringLiteral(" \n\t "), QStringLiteral("heavy")),
              ProofreadResult{});
    EXPECT_EQ(provider.requests, 0);
}

TEST(Proofread, ACustomPromptIsSentTrimmedAndTheLevelIsNotLookedAt) {
    RecordingProvider provider;
    const ProofreadResult result =
        provider.proofread(QStringLiteral("  some text \n"), QStringLiteral("heavy"),
                           QStringLiteral("en"), {}, QStringLiteral("\n  Fix commas only.  "));
    EXPECT_EQ(provider.system, QStringLiteral("Fix commas only."));
    EXPECT_EQ(provider.text, QStringLiteral("  some text \n"));
    EXPECT_EQ(result, (ProofreadResult{QStringLiteral("corrected"), 3, 4, std::nullopt}));
}

TEST(Proofread, ABlankCustomPromptFallsBackToTheLevelPromptInThePromptLanguage) {
    RecordingProvider provider;
    provider.proofread(QStringLiteral("text"), QStringLiteral("standard"), QStringLiteral("sv"), {},
                       QStringLiteral("   "));
    EXPECT_EQ(provider.system, load_prompt(QStringLiteral("standard"), QStringLiteral("sv")));
    EXPECT_THROW(provider.proofread(QStringLiteral("text"), QStringLiteral("heavy")),
                 std::invalid_argument);
}

TEST(Proofread, TheModelIsTheDefaultUnlessOneIsGiven) {
    EXPECT_EQ(RecordingProvider().model(), QStringLiteral("default-model"));
}

TEST(Proofread, AFailingConnectionTestReportsInsteadOfThrowing) {
    RecordingProvider provider;
    EXPECT_EQ(provider.test_connection(), std::make_pair(false, QStringLiteral("no server here")));
}

TEST(Proofread, TheOutputLimitFollowsTheTextLength) {
    const std::pair<qsizetype, int> cases[] = {{0, 320},       {30, 320},      {192, 320},
                                               {195, 321},     {3'000, 1'256}, {23'808, 8'192},
                                               {30'000, 8'192}};
    for (const auto &[length, limit] : cases) {
        EXPECT_EQ(ProofreadProvider::max_output_tokens(QString(length, QLatin1Char('a'))), limit)
            << length;
    }
    // Code points, not UTF-16 units: 300 emoji are 300 characters.
    QString emoji;
    for (int i = 0; i < 300; ++i) {
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    EXPECT_EQ(ProofreadProvider::max_output_tokens(emoji), 356);
}

struct StatusCase {
    long status;
    QByteArray body;
    QString message;
    QString hint;
};

TEST(Proofread, TheStatusCheckNamesTheProviderAndKeepsTheStartOfTheBody) {
    const QString key_hint = QStringLiteral("Check the API key under Cloud providers.");
    const QByteArray long_body = QByteArray(150, 'x') + QByteArray("\xC3\xA5").repeated(100);
    const StatusCase cases[] = {
        {401, "denied", QStringLiteral("Recording: authentication failed (HTTP 401)"), key_hint},
        {403, "", QStringLiteral("Recording: authentication failed (HTTP 403)"), key_hint},
        {429, "slow down", QStringLiteral("Recording: HTTP 429: slow down"), {}},
        {500,
         long_body,
         QStringLiteral("Recording: HTTP 500: ") + QString(150, QLatin1Char('x')) +
             QString(50, QChar(0x00E5)),
         {}},
    };
    RecordingProvider provider;
    for (const StatusCase &check : cases) {
        try {
            provider.raise_for_status(check.status, check.body);
            ADD_FAILURE() << check.status << " passed";
        } catch (const ProofreadError &error) {
            EXPECT_EQ(error.message(), check.message);
            EXPECT_EQ(error.hint(), check.hint);
        }
    }
    EXPECT_NO_THROW(provider.raise_for_status(200, "fine"));
    EXPECT_NO_THROW(provider.raise_for_status(399, "fine"));
}

}  // namespace
}  // namespace dikto::proofread
