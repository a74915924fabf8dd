// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/dikto_shell.h"
#include "cloud_server.h"
#include "core/cloudproviders/cloud_providers_controller.h"
#include "core/cloudproviders/connection_test_target.h"
#include "core/secrets/api_key_store.h"
#include "core/settings/settings_service.h"
#include "tests/core/secrets/gnome_keyring.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::qml_warnings;

const QString KEY = QStringLiteral("sk-window-test-4f9c2a");

// The cloud providers page of the real window, driven with the mouse and keyboard.
class CloudProvidersPageTest : public testing::WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
    }

    void open_window(const QString &page_title = QStringLiteral("Cloud providers")) {
        shell_ = std::make_unique<DiktoShell>(
            *qApp, nullptr, false, ModelSources{},
            proofread::ProofreadController::ProviderFactory{},
            cloudproviders::default_connection_test_factory(server_.host_url()));
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        show_page(page_title);
        window_->requestActivate();
        ASSERT_TRUE(wait_until_shown(window_));
        testing::wait_until([&] { return window_->isActive(); }, std::chrono::seconds(2));
        ASSERT_TRUE(testing::wait_until([&] { return page() != nullptr; }));
        settle();
    }

    void show_page(const QString &title) {
        const QVariantList navigation = window_->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            if (navigation[index].toMap().value("title") == title) {
                window_->setProperty("currentPage", index);
            }
        }
    }

    QString current_page_title() const {
        const QVariantList navigation = window_->property("navigation").toList();
        return navigation.value(window_->property("currentPage").toInt())
            .toMap()
            .value("title")
            .toString();
    }

    // The page shown, a Flickable.
    QQuickItem *page() const {
        QQuickItem *providers = testing::find_item(window_, QStringLiteral("cloudProvidersPage"));
        return providers != nullptr && providers->isVisible()
                   ? providers
                   : testing::find_item(window_, QStringLiteral("settingsPage"));
    }

    QQuickItem *item(const char *name) const {
        return testing::find_item(window_, QString::fromLatin1(name));
    }

    // The control of that name in a provider's row.
    QQuickItem *in_row(const char *provider, const char *name) const {
        return testing::find_item(
            testing::find_item(page(), QStringLiteral("providerRow_") + QLatin1String(provider)),
            QString::fromLatin1(name));
    }

    bool shown(QQuickItem *found) const { return found != nullptr && found->isVisible(); }

    void click(QQuickItem *control) {
        ASSERT_NE(control, nullptr);
        scroll_into_view(page(), control);
        settle();
        click_centre(window_, control);
        settle();
    }

    void paste_key(const char *provider, const QString &key) {
        QQuickItem *field = in_row(provider, "keyField");
        ASSERT_NE(field, nullptr);
        click(field);
        for (const QChar character : key) {
            QTest::keyClick(window_, character.toLatin1());
        }
        settle();
    }

    // Every file under the test's home that holds the text as it is.
    QStringList files_holding(const QString &text) const {
        QStringList holding;
        QDirIterator files(home_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8())) {
                holding << file.fileName();
            }
        }
        return holding;
    }

    void screenshot(const QString &name) { save(window_->grabWindow(), name + ".png"); }

    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(60));
    }

    testing::CloudServer server_;
    QQuickWindow *window_ = nullptr;
};

// With a real Secret Service, gnome-keyring-daemon on the test's private session bus: one for
// the whole suite, as the keyring client keeps its session with the first daemon it reached.
class KeyringPageTest : public CloudProvidersPageTest {
protected:
    static void SetUpTestSuite() {
        CloudProvidersPageTest::SetUpTestSuite();
        keyring_home_ = new testing::TempHome;
        keyring_ = new testing::GnomeKeyring;
    }
    static void TearDownTestSuite() {
        delete keyring_;
        delete keyring_home_;
    }
    void SetUp() override {
        CloudProvidersPageTest::SetUp();
        ASSERT_TRUE(keyring_->running());
    }
    void TearDown() override {
        CloudProvidersPageTest::TearDown();
        for (const char *provider : {"openai", "groq", "deepgram"}) {
            secrets::delete_key(QLatin1String(provider));
        }
    }

    static testing::TempHome *keyring_home_;
    static testing::GnomeKeyring *keyring_;
};

testing::TempHome *KeyringPageTest::keyring_home_ = nullptr;
testing::GnomeKeyring *KeyringPageTest::keyring_ = nullptr;

TEST_F(KeyringPageTest, AKeyIsStoredInTheKeyringTestedAndRemoved) {
    open_window();
    EXPECT_TRUE(shown(item("keyringStatus")));
    EXPECT_FALSE(shown(item("keyringProblem")));
    QQuickItem *field = in_row("openai", "keyField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("placeholderText").toString(), "Paste API key");
    EXPECT_FALSE(shown(in_row("openai", "keyStoredPill")));
    EXPECT_FALSE(shown(in_row("openai", "removeKeyButton")));
    EXPECT_FALSE(in_row("openai", "testButton")->isEnabled()) << "nothing to test without a key";
    EXPECT_FALSE(in_row("openai", "saveKeyButton")->isEnabled()) << "nothing to save";

    paste_key("openai", QStringLiteral("  ") + KEY + QStringLiteral(" "));
    EXPECT_EQ(field->property("echoMode").toInt(), 2) << "the key is typed unseen";
    click(in_row("openai", "saveKeyButton"));
    ASSERT_TRUE(testing::wait_until([&] { return shown(in_row("openai", "keyStoredPill")); }));

    field = in_row("openai", "keyField");
    EXPECT_EQ(field->property("text").toString(), "") << "a stored key is never shown";
    EXPECT_EQ(field->property("placeholderText").toString(),
              "Key stored — paste a new one to replace it");
    EXPECT_EQ(secrets::get_key(QStringLiteral("openai")), KEY);
    EXPECT_EQ(secrets::get_key(QStringLiteral("groq")), std::nullopt);
    EXPECT_FALSE(shown(in_row("groq", "keyStoredPill")));
    EXPECT_TRUE(QFile::exists(shell_->settings()->path()));
    EXPECT_EQ(files_holding(KEY), QStringList{}) << "neither the settings nor the log hold it";

    // The service refuses the key, then accepts it; the key reaches it from the keyring.
    struct Test {
        int status;
        QString message;
        QColor colour;
    };
    const Test tests[] = {
        {401, QStringLiteral("OpenAI: authentication failed (HTTP 401)"), QColor("#b00020")},
        {200, QStringLiteral("OpenAI: OK"), QColor("#14a06e")},
    };
    for (const Test &test : tests) {
        SCOPED_TRACE(test.status);
        server_.script({{test.status, R"({"data": []})"}});
        // No settling after the click: the answer would be there already.
        scroll_into_view(page(), in_row("openai", "testButton"));
        settle();
        QSignalSpy answered(shell_->cloud_providers(),
                            &cloudproviders::CloudProvidersController::testResult);
        click_centre(window_, in_row("openai", "testButton"));
        // A loopback answer may already be back once the click has been handled.
        if (answered.isEmpty()) {
            EXPECT_TRUE(shown(in_row("openai", "testBusy")));
            EXPECT_FALSE(in_row("openai", "testButton")->isEnabled()) << "one test at a time";
        }
        ASSERT_TRUE(testing::wait_until([&] { return !shown(in_row("openai", "testBusy")); }));
        QQuickItem *result = in_row("openai", "testResultLabel");
        ASSERT_TRUE(shown(result));
        EXPECT_EQ(result->property("text").toString(), test.message);
        EXPECT_EQ(result->property("color").value<QColor>(), test.colour);
        EXPECT_TRUE(in_row("openai", "testButton")->isEnabled());
    }
    ASSERT_EQ(server_.received().size(), 2U);
    EXPECT_EQ(server_.received().back().path, "/v1/models");
    EXPECT_EQ(server_.received().back().header("authorization"), "Bearer " + KEY.toStdString());

    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? testing::dark_palette() : QPalette());
        scroll_into_view(page(), in_row("openai", "keyField"));
        settle();
        screenshot(QStringLiteral("cloud-providers-%1").arg(dark ? "dark" : "light"));
    }
    QApplication::setPalette(QPalette());
    settle();

    click(in_row("openai", "removeKeyButton"));
    QObject *dialog = testing::find_object(window_, QStringLiteral("removeKeyDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(secrets::get_key(QStringLiteral("openai")), KEY) << "only once confirmed";
    auto *confirm = qobject_cast<QQuickItem *>(
        testing::find_object(window_, QStringLiteral("confirmRemoveKey")));
    ASSERT_NE(confirm, nullptr);
    click_centre(window_, confirm);
    ASSERT_TRUE(testing::wait_until([&] { return !shown(in_row("openai", "keyStoredPill")); }));
    EXPECT_EQ(secrets::get_key(QStringLiteral("openai")), std::nullopt);
    EXPECT_FALSE(shown(in_row("openai", "removeKeyButton")));
    EXPECT_FALSE(in_row("openai", "testButton")->isEnabled());
    EXPECT_EQ(in_row("openai", "keyField")->property("placeholderText").toString(),
              "Paste API key");
}

TEST_F(KeyringPageTest, ACloudEngineWithoutAKeyPointsToThePage) {
    ASSERT_TRUE(secrets::set_key(QStringLiteral("groq"), KEY));
    open_window(QStringLiteral("Settings"));
    QQuickItem *hint = item("engineKeyHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible()) << "local recognition needs no key";

    shell_->settings()->setEngine(QStringLiteral("groq"));
    settle();
    EXPECT_FALSE(hint->isVisible()) << "the key is stored";

    shell_->settings()->setEngine(QStringLiteral("deepgram"));
    ASSERT_TRUE(testing::wait_until([&] { return hint->isVisible(); }));
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? testing::dark_palette() : QPalette());
        scroll_into_view(page(), hint);
        settle();
        screenshot(QStringLiteral("settings-engine-key-hint-%1").arg(dark ? "dark" : "light"));
    }
    QApplication::setPalette(QPalette());

    click(item("openCloudProvidersButton"));
    EXPECT_EQ(current_page_title(), "Cloud providers");
    ASSERT_TRUE(testing::wait_until([&] { return in_row("deepgram", "keyField") != nullptr; }));
}

// Nothing serves the Secret Service on the bus.
TEST_F(CloudProvidersPageTest, WithoutAKeyringThePageSaysWhyAndHowToFixIt) {
    open_window();
    EXPECT_FALSE(shown(item("keyringStatus")));
    ASSERT_TRUE(shown(item("keyringProblem")));
    EXPECT_TRUE(item("keyringProblemText")
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("org.freedesktop.secrets")));
    screenshot(QStringLiteral("cloud-providers-no-keyring"));

    paste_key("mistral", KEY);
    click(in_row("mistral", "saveKeyButton"));
    EXPECT_FALSE(shown(in_row("mistral", "keyStoredPill")));
    // The refused key stays in the field, and the row says why.
    EXPECT_EQ(in_row("mistral", "keyField")->property("text").toString(), KEY);
    ASSERT_TRUE(shown(in_row("mistral", "keySaveFailure")));
    EXPECT_EQ(in_row("mistral", "keySaveFailureText")->property("text").toString(),
              "The key could not be stored in the keyring.");
    screenshot(QStringLiteral("cloud-providers-key-refused"));
}

}  // namespace
}  // namespace dikto::app
