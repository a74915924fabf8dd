// SPDX-License-Identifier: MIT
#include "core/i18n/translation_catalogues.h"
#include "core/i18n/translation_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/platform/command_runner.h"
#include "core/settings/settings_service.h"

namespace dikto::i18n {
namespace {

const QByteArray SWEDISH_SOURCE = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>TrayIcon</name>
    <message>
        <source>Idle</source>
        <translation>Vilande</translation>
    </message>
</context>
</TS>
)";

QString idle_label() {
    return QCoreApplication::translate("TrayIcon", "Idle");
}

std::optional<QString> real_compiler() {
    const QString path = QStringLiteral(DIKTO_LRELEASE);
    return QFileInfo(path).isExecutable() ? std::optional(path) : std::nullopt;
}

std::optional<QString> no_compiler() {
    return std::nullopt;
}

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!real_compiler()) {
            GTEST_SKIP() << "Qt's lrelease is not installed (package qt6-l10n-tools)";
        }
        write(QStringLiteral("dikto_sv.ts"), SWEDISH_SOURCE);
        write(QStringLiteral("dikto_en.ts"), "not compiled, so never read");
    }

    void write(const QString &name, const QByteArray &content) const {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString catalogue() const { return dir_.filePath(QStringLiteral("dikto_sv.qm")); }

    void set_mtime(const QString &path, const QDateTime &time) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    bool compile(const CompilerLocator &locator = real_compiler) const {
        return compile_translations(dir_.path(), *runner_, locator);
    }

    QTemporaryDir dir_;
    std::shared_ptr<CommandRunner> runner_ = default_command_runner();
};

TEST_F(TranslationsTest, CompilesOnlyWhatIsMissingOrOlderThanItsSource) {
    EXPECT_FALSE(compile(no_compiler)) << "nothing to use without a compiler";
    EXPECT_EQ(available_languages(dir_.path()), QSet<QString>{QStringLiteral("en")});

    ASSERT_TRUE(compile());
    ASSERT_TRUE(QFileInfo::exists(catalogue()));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("dikto_en.qm"))));
    EXPECT_EQ(available_languages(dir_.path()),
              (QSet<QString>{QStringLiteral("en"), QStringLiteral("sv")}));

    // A catalogue newer than its source is kept as it is (a stand-in proves it is not rebuilt).
    const QDateTime now = QDateTime::currentDateTime();
    write(QStringLiteral("dikto_sv.qm"), "stand-in");
    set_mtime(dir_.filePath(QStringLiteral("dikto_sv.ts")), now.addSecs(-60));
    set_mtime(catalogue(), now);
    ASSERT_TRUE(compile());
    EXPECT_EQ(QFileInfo(catalogue()).size(), 8);

    // A source edited after the catalogue was made is compiled again.
    set_mtime(dir_.filePath(QStringLiteral("dikto_sv.ts")), now.addSecs(60));
    ASSERT_TRUE(compile());
    EXPECT_GT(QFileInfo(catalogue()).size(), 8);

    // Without a compiler an outdated catalogue is still better than none.
    set_mtime(dir_.filePath(QStringLiteral("dikto_sv.ts")), now.addSecs(120));
    EXPECT_TRUE(compile(no_compiler));
}

TEST_F(TranslationsTest, SettingResolvesToAnAvailableLanguage) {
    const struct {
        const char *setting;
        QLocale system;
        bool catalogue;
        const char *expected;
    } cases[] = {
        {"system", QLocale(QLocale::German, QLocale::Germany), true, "en"},
        {"system", QLocale(QLocale::Swedish, QLocale::Finland), true, "sv"},
        {"system", QLocale(QLocale::Swedish, QLocale::Finland), false, "en"},
        {"system", QLocale::c(), true, "en"},
        {"sv", QLocale(QLocale::English, QLocale::UnitedStates), true, "sv"},
        {"sv", QLocale(QLocale::English, QLocale::UnitedStates), false, "en"},
        {"en", QLocale(QLocale::Swedish, QLocale::Sweden), true, "en"},
    };
    for (const auto &c : cases) {
        QFile::remove(catalogue());
        if (c.catalogue) {
            ASSERT_TRUE(compile());
        }
        EXPECT_EQ(resolve_language(c.setting, dir_.path(), c.system), c.expected)
            << c.setting << " " << c.system.name().toStdString();
    }
}

TEST_F(TranslationsTest, ManagerSwapsTheTranslatorAndSaysSoOnlyOnARealChange) {
    ASSERT_TRUE(compile());
    SettingsService settings(dir_.filePath(QStringLiteral("config.json")));
    settings.setLanguage(QStringLiteral("sv"));
    TranslationManager manager(settings, *QCoreApplication::instance(), dir_.path());
    QSignalSpy changes(&manager, &TranslationManager::languageChanged);
    EXPECT_EQ(manager.current(), "sv");
    EXPECT_EQ(idle_label(), "Vilande");

    // The system locale is Swedish here: "system" means the same language.
    settings.setLanguage(QStringLiteral("system"));
    EXPECT_EQ(changes.count(), 0);

    settings.setLanguage(QStringLiteral("en"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), "en");
    EXPECT_EQ(manager.current(), "en");
    EXPECT_EQ(idle_label(), "Idle");
}

TEST_F(TranslationsTest, ManagerFallsBackToEnglishWithoutAUsableCatalogue) {
    write(QStringLiteral("dikto_sv.qm"), "not a catalogue");
    SettingsService settings(dir_.filePath(QStringLiteral("config.json")));
    settings.setLanguage(QStringLiteral("sv"));
    {
        TranslationManager manager(settings, *QCoreApplication::instance(), dir_.path());
        EXPECT_EQ(manager.current(), "en");
        EXPECT_EQ(idle_label(), "Idle");
    }
    // A manager that goes takes its translator with it.
    QFile::remove(catalogue());
    ASSERT_TRUE(compile());
    {
        TranslationManager manager(settings, *QCoreApplication::instance(), dir_.path());
        EXPECT_EQ(idle_label(), "Vilande");
    }
    EXPECT_EQ(idle_label(), "Idle");
}

}  // namespace
}  // namespace dikto::i18n
