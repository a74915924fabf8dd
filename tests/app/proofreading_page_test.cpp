// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dikto_shell.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/inject/router/output_router.h"
#include "core/proofread/ollama_proofreader.h"
#include "core/proofread/prompts.h"
#include "core/recordings/kept_texts.h"
#include "core/settings/settings_service.h"
#include "service_server.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using proofread::OllamaProofreader;
using proofread::ProofreadController;
using proofread::ProofreadProvider;
using proofread::ProofreadProviderClass;
using testing::qml_warnings;
using testing::ServiceServer;

const QString ORIGINAL = QStringLiteral("i has a apple");
const QString CORRECTED = QStringLiteral("I have an apple");

// Ollama's streamed chat answer, split in a few pieces.
ServiceServer::Reply ollama_answer(const QStringList &pieces) {
    ServiceServer::Reply reply;
    for (const QString &piece : pieces) {
        const nlohmann::json line = {
            {"message", {{"role", "assistant"}, {"content", piece.toStdString()}}},
            {"done", false}};
        reply.chunks.push_back(QByteArray::fromStdString(line.dump()) + '\n');
    }
    reply.chunks.push_back(R"({"done": true, "prompt_eval_count": 20, "eval_count": 6})"
                           "\n");
    return reply;
}

// The proofreading and recent-dictation parts of the real window, with every proofreading
// service answered by a local Ollama-speaking server.
class ProofreadingPageTest : public testing::WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    }

    void open_window(const QString &ollama_url,
                     const QString &page_title = QStringLiteral("Dictation")) {
        ProofreadController::ProviderFactory every_provider_local =
            [ollama_url](const ProofreadProviderClass &, const QString &,
                         const QString &model) -> std::unique_ptr<ProofreadProvider> {
            return std::make_unique<OllamaProofreader>(QString(), model, ollama_url);
        };
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false, ModelSources{},
                                              every_provider_local);
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        const QVariantList navigation = window_->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            if (navigation[index].toMap().value("title") == page_title) {
                window_->setProperty("currentPage", index);
            }
        }
        window_->requestActivate();
        ASSERT_TRUE(wait_until_shown(window_));
        testing::wait_until([&] { return window_->isActive(); }, std::chrono::seconds(2));
        ASSERT_TRUE(testing::wait_until([&] { return page() != nullptr; }));
        settle();
    }

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    QString text_of(const char *name) const {
        QQuickItem *found = item(name);
        return found != nullptr ? found->property("text").toString() : QString();
    }

    bool shown(const char *name) const {
        QQuickItem *found = item(name);
        return found != nullptr && found->isVisible();
    }

    // The page shown, a Flickable.
    QQuickItem *page() const {
        QQuickItem *dictation = item("dictationPage");
        return dictation != nullptr ? dictation : item("settingsPage");
    }

    void click(const char *name) {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr) << name;
        scroll_into_view(page(), control);
        settle();
        click_centre(window_, control);
        settle();
    }

    // Types into the item that has the keyboard focus.
    void type(const QString &text) {
        for (const QChar character : text) {
            QTest::keyClick(window_, character.toLatin1());
        }
    }

    void type_into_editor(const QString &text) {
        QQuickItem *editor = item("editor");
        ASSERT_NE(editor, nullptr);
        editor->forceActiveFocus();
        type(text);
        settle();
        ASSERT_EQ(editor->property("text").toString(), text);
    }

    void choose_level(const char *level) {
        QQuickItem *box = item("proofreadLevelBox");
        ASSERT_NE(box, nullptr);
        box->forceActiveFocus();
        QTest::keyClick(window_, Qt::Key_Home);
        while (box->property("currentValue").toString() != QLatin1String(level) &&
               box->property("currentIndex").toInt() + 1 < box->property("count").toInt()) {
            QTest::keyClick(window_, Qt::Key_Down);
        }
        settle();
        ASSERT_EQ(box->property("currentValue").toString(), level);
    }

    // The system prompt of every chat request the service received.
    std::vector<std::string> system_prompts() const {
        std::vector<std::string> prompts;
        for (const ServiceServer::Received &request : server_.received()) {
            const nlohmann::json body =
                nlohmann::json::parse(request.body.toStdString(), nullptr, false);
            if (request.path == "/api/chat" && body.contains("messages")) {
                prompts.push_back(body["messages"][0].value("content", ""));
            }
        }
        return prompts;
    }

    void screenshot(const QString &name) { save(window_->grabWindow(), name + ".png"); }

    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(60));
    }

    ServiceServer server_;
    QQuickWindow *window_ = nullptr;
};

TEST_F(ProofreadingPageTest, TheDiffOfTheAnswerIsAcceptedOrRejected) {
    struct Case {
        const char *button;
        bool dark;
        QString editor_after;
    };
    const Case cases[] = {
        {"proofreadAcceptButton", false, CORRECTED},
        {"proofreadRejectButton", true, ORIGINAL},
    };
    server_.reply("/api/chat", ollama_answer({"I have", " an", " apple"}));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.button);
        QApplication::setPalette(test.dark ? testing::dark_palette() : QPalette());
        open_window(server_.base_url());
        type_into_editor(ORIGINAL);
        choose_level("rewrite");

        click("proofreadButton");
        ASSERT_TRUE(testing::wait_until([&] { return shown("proofreadDiffText"); }));
        EXPECT_EQ(
            text_of("proofreadDiffText"),
            test.dark
                ? R"(<s style="color:#ef8a8a">i has a</s> <b style="color:#7fd89a">I have an</b> apple)"
                : R"(<s style="color:#c62828">i has a</s> <b style="color:#2e7d32">I have an</b> apple)");
        EXPECT_FALSE(shown("proofreadStreamText"));
        EXPECT_TRUE(item("proofreadButton")->isEnabled());
        scroll_into_view(page(), item("proofreadPreview"));
        settle();
        screenshot(QStringLiteral("proofreading-diff-%1").arg(test.dark ? "dark" : "light"));

        click(test.button);
        EXPECT_EQ(text_of("editor"), test.editor_after);
        EXPECT_FALSE(shown("proofreadPreview"));
        shell_.reset();
    }
    const std::string rewrite =
        proofread::load_prompt(QStringLiteral("rewrite"), QStringLiteral("en")).toStdString();
    EXPECT_EQ(system_prompts(), std::vector<std::string>(2, rewrite)) << "the chosen level";
}

// Text dictated while the answer was on its way stays when the answer is accepted.
TEST_F(ProofreadingPageTest, AcceptingReplacesOnlyTheTextThatWasProofread) {
    server_.reply("/api/chat", ollama_answer({"I have", " an", " apple"}));
    open_window(server_.base_url());
    type_into_editor(ORIGINAL);
    click("proofreadButton");
    ASSERT_TRUE(testing::wait_until([&] { return shown("proofreadDiffText"); }));

    shell_->router()->deliver(QStringLiteral("Dictated meanwhile."));
    ASSERT_TRUE(testing::wait_until(
        [&] { return text_of("editor") == ORIGINAL + QStringLiteral("\nDictated meanwhile."); }));
    click("proofreadAcceptButton");

    EXPECT_EQ(text_of("editor"), CORRECTED + QStringLiteral("\nDictated meanwhile."));
}

TEST_F(ProofreadingPageTest, AFailedRequestShowsItsMessageAndHint) {
    open_window(ServiceServer::refusing_base_url());
    type_into_editor(ORIGINAL);

    click("proofreadButton");
    ASSERT_TRUE(testing::wait_until([&] { return shown("proofreadFailure"); }));
    EXPECT_TRUE(
        text_of("proofreadFailureText").startsWith("Proofreading failed: Ollama unreachable: "))
        << text_of("proofreadFailureText").toStdString();
    EXPECT_EQ(text_of("proofreadFailureHint"),
              "Is Ollama running? Install from https://ollama.com and run `ollama pull gemma3`.");
    EXPECT_FALSE(shown("proofreadPreview"));
    EXPECT_EQ(text_of("editor"), ORIGINAL);
    screenshot(QStringLiteral("proofreading-failed"));

    click("proofreadFailureClose");
    EXPECT_FALSE(shown("proofreadFailure"));
}

TEST_F(ProofreadingPageTest, ProofreadingNeedsTextAndWaitsForTheRunningRequest) {
    ServiceServer::Reply stalled = ollama_answer({"I have", " an"});
    stalled.chunks.pop_back();
    stalled.stall = true;
    server_.reply("/api/chat", stalled);
    open_window(server_.base_url());
    EXPECT_FALSE(item("proofreadButton")->isEnabled()) << "an empty editor";
    type_into_editor(QStringLiteral("   "));
    EXPECT_FALSE(item("proofreadButton")->isEnabled()) << "only spaces";
    item("editor")->setProperty("text", ORIGINAL);

    click("proofreadButton");
    ASSERT_TRUE(testing::wait_until([&] { return text_of("proofreadStreamText") == "I have an"; }));
    EXPECT_TRUE(shown("proofreadStreamText"));
    EXPECT_TRUE(shown("proofreadBusyIndicator"));
    EXPECT_FALSE(item("proofreadButton")->isEnabled());
    EXPECT_FALSE(shown("proofreadAcceptButton"));
    screenshot(QStringLiteral("proofreading-streaming"));
}

TEST_F(ProofreadingPageTest, RecentDictationsAreListedAndCopied) {
    open_window(server_.base_url());
    EXPECT_TRUE(shown("recentEmptyLabel"));
    EXPECT_FALSE(item("recentClearButton")->isEnabled());

    shell_->finalization()->finalize(QStringLiteral("Meet me at noon."));
    shell_->finalization()->finalize(
        QStringLiteral("Bring the long report about the harbour, "
                       "the minutes of the last two meetings and "
                       "the budget for next year."));
    ASSERT_TRUE(testing::wait_until([&] { return item("recentRow_1") != nullptr; }));
    settle();
    QQuickItem *older = item("recentRow_1");
    EXPECT_EQ(testing::find_item(older, QStringLiteral("recentRowText"))->property("text"),
              "Meet me at noon.");
    EXPECT_FALSE(shown("recentEmptyLabel"));
    scroll_into_view(page(), item("recentDictations"));
    settle();
    screenshot(QStringLiteral("recent-dictations"));

    QApplication::clipboard()->clear();
    QQuickItem *copy = testing::find_item(older, QStringLiteral("recentCopyButton"));
    ASSERT_NE(copy, nullptr);
    click_centre(window_, copy);
    ASSERT_TRUE(testing::wait_until(
        [] { return QApplication::clipboard()->text() == QLatin1String("Meet me at noon."); }));
    EXPECT_EQ(copy->property("text").toString(), "✓ Copied");
    EXPECT_TRUE(testing::wait_until([&] { return copy->property("text") == "Copy"; }));

    click("recentClearButton");
    EXPECT_TRUE(shown("recentEmptyLabel"));
    EXPECT_EQ(item("recentRow_0"), nullptr);

    shell_->settings()->setRecentSegmentsEnabled(false);
    settle();
    EXPECT_FALSE(shown("recentDictations"));
}

TEST_F(ProofreadingPageTest, AFailedAutomaticProofreadingIsNotedAndTheTextStillArrives) {
    open_window(ServiceServer::refusing_base_url());
    shell_->settings()->setAutoProofreadMode(QStringLiteral("local"));
    EXPECT_FALSE(shown("finalizationNote"));

    shell_->finalization()->finalize(ORIGINAL);
    ASSERT_TRUE(testing::wait_until([&] { return shown("finalizationNote"); }));
    EXPECT_TRUE(text_of("finalizationNoteText")
                    .startsWith("Automatic proofreading failed; delivered original text. "
                                "Ollama unreachable: "))
        << text_of("finalizationNoteText").toStdString();
    ASSERT_TRUE(testing::wait_until([&] { return item("recentRow_0") != nullptr; }));
    EXPECT_EQ(
        testing::find_item(item("recentRow_0"), QStringLiteral("recentRowText"))->property("text"),
        ORIGINAL);
    EXPECT_FALSE(shown("proofreadFailure")) << "automatic requests stay out of the manual preview";
    screenshot(QStringLiteral("proofreading-automatic-failed"));

    click("finalizationNoteClose");
    EXPECT_FALSE(shown("finalizationNote"));
}

// With the history off, a dictation still waiting for proofreading at quit keeps its text in
// the recordings folder, and the next start puts it into the editor.
TEST_F(ProofreadingPageTest, TextWaitingForProofreadingAtQuitIsInTheEditorAtTheNextStart) {
    ServiceServer::Reply stalled = ollama_answer({"I have"});
    stalled.stall = true;
    server_.reply("/api/chat", stalled);
    open_window(server_.base_url());
    SettingsService *settings = shell_->settings();
    ASSERT_FALSE(settings->historyEnabled());
    settings->setAutoProofreadMode(QStringLiteral("local"));
    shell_->finalization()->finalize(ORIGINAL);
    ASSERT_TRUE(testing::wait_until([&] { return !server_.received().empty(); }));
    const QString folder = shell_->dictation()->recordingsFolder();
    shell_.reset();
    const recordings::KeptTexts kept(folder, recordings::UNDELIVERED_TEXTS);
    ASSERT_EQ(kept.all().size(), 1U);
    EXPECT_EQ(kept.all().front().text, ORIGINAL);

    open_window(server_.base_url());
    EXPECT_TRUE(testing::wait_until([&] { return text_of("editor") == ORIGINAL; }))
        << text_of("editor").toStdString();
    EXPECT_TRUE(kept.all().empty()) << "handed over once";
}

TEST_F(ProofreadingPageTest, TheSettingsShowTheBuiltInPromptBesideTheCustomOne) {
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? testing::dark_palette() : QPalette());
        open_window(server_.base_url(), QStringLiteral("Settings"));
        SettingsService *settings = shell_->settings();
        settings->setAutoProofreadMode(QStringLiteral("cloud"));
        settings->setAutoProofreadLevel(QStringLiteral("light"));
        settle();

        QQuickItem *providers = item("proofreadProviderChoice");
        ASSERT_NE(providers, nullptr);
        EXPECT_EQ(providers->property("count").toInt(), 3) << "the cloud services only";
        EXPECT_EQ(text_of("proofreadBuiltInPromptText"),
                  proofread::load_prompt(QStringLiteral("light"), QStringLiteral("en")));
        settings->setAutoProofreadLevel(QStringLiteral("rewrite"));
        EXPECT_EQ(text_of("proofreadBuiltInPromptText"),
                  proofread::load_prompt(QStringLiteral("rewrite"), QStringLiteral("en")));

        QQuickItem *custom = item("proofreadCustomPromptArea");
        ASSERT_NE(custom, nullptr);
        scroll_into_view(page(), custom);
        settle();
        custom->forceActiveFocus();
        type(QStringLiteral("Keep my dialect."));
        item("proofreadLocalModelField")->forceActiveFocus();
        settle();
        EXPECT_EQ(settings->proofreadCustomPrompt(), "Keep my dialect.");
        screenshot(QStringLiteral("settings-proofreading-%1").arg(dark ? "dark" : "light"));

        click("proofreadUseBuiltInButton");
        EXPECT_EQ(settings->proofreadCustomPrompt(), "");
        EXPECT_EQ(custom->property("text").toString(), "");
        EXPECT_FALSE(item("proofreadUseBuiltInButton")->isEnabled());
        shell_.reset();
    }
}

}  // namespace
}  // namespace dikto::app
