// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/dikto_shell.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::qml_warnings;

// Texts that are the same in English and Swedish, names that are never translated, and what the
// user types or runs (commands, paths, shortcuts, setting keywords).
const QSet<QString> SAME_IN_BOTH_LANGUAGES = {
    QStringLiteral("Dikto"),
    QStringLiteral("OK"),
    QStringLiteral("English"),
    QStringLiteral("Svenska"),
    QStringLiteral("Standard"),
    QStringLiteral("auto"),
    QStringLiteral("default"),
    QStringLiteral("xdotool"),
    QStringLiteral("ydotool"),
    QStringLiteral("wtype"),
    QStringLiteral("IBus commit_text"),
    QStringLiteral("X11 (XRecord)"),
    QStringLiteral("Groq"),
    QStringLiteral("OpenAI"),
    QStringLiteral("OpenRouter"),
    QStringLiteral("Deepgram"),
    QStringLiteral("ElevenLabs"),
    QStringLiteral("Mistral"),
    QStringLiteral("xAI"),
    QStringLiteral("Gemini"),
    QStringLiteral("Google Gemini"),
    QStringLiteral("Anthropic"),
};
const QRegularExpression UNTRANSLATED_FORMS(QStringLiteral(
    "^(Version \\d.*|/.*|dikto .*|(Ctrl|Alt|Shift|Super|Meta)( \\+ .*)?|[A-Z]{3})$"));

// The names of the speech models in the catalogue, which are product names.
QSet<QString> model_names() {
    QFile file(QStringLiteral(DIKTO_MODEL_CATALOGUE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << DIKTO_MODEL_CATALOGUE;
    QSet<QString> names;
    for (const QJsonValue model : QJsonDocument::fromJson(file.readAll())["models"].toArray()) {
        names.insert(model["name"].toString());
    }
    return names;
}

// The English sources the Swedish catalogue translates into something else.
QSet<QString> translated_sources() {
    QFile file(QStringLiteral(DIKTO_SWEDISH_CATALOGUE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << DIKTO_SWEDISH_CATALOGUE;
    QSet<QString> sources;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            if (const QString translation = xml.readElementText(); translation != source) {
                sources.insert(source);
            }
        }
    }
    return sources;
}

// Every text a user can see in the item's tree: labels, buttons, placeholders and the shown
// entry of a choice list. Typed text is the user's, not the interface's.
void collect_visible_texts(QQuickItem *item, QSet<QString> &texts) {
    // The built-in proofreading prompt is data, in the language of the dictation.
    if (!item->isVisible() || item->opacity() == 0 ||
        item->objectName() == QLatin1String("proofreadBuiltInPromptText")) {
        return;
    }
    const bool editable =
        item->property("readOnly").isValid() && !item->property("readOnly").toBool();
    for (const char *name : {"text", "placeholderText", "displayText"}) {
        if (editable && qstrcmp(name, "placeholderText") != 0) {
            continue;
        }
        const QVariant value = item->property(name);
        if (value.metaType().id() == QMetaType::QString && !value.toString().trimmed().isEmpty()) {
            texts.insert(value.toString().trimmed());
        }
    }
    for (QQuickItem *child : item->childItems()) {
        collect_visible_texts(child, texts);
    }
}

// A text a Swedish window must not show: an English text that is no name, command or keyword,
// and has letters in it (not a number, a size or a glyph).
bool left_in_english(const QString &text, const QSet<QString> &english) {
    static const QRegularExpression letters(QStringLiteral("\\p{L}{2,}"));
    static const QSet<QString> models = model_names();
    return english.contains(text) && !SAME_IN_BOTH_LANGUAGES.contains(text) &&
           !models.contains(text) && !UNTRANSLATED_FORMS.match(text).hasMatch() &&
           letters.match(text).hasMatch();
}

// Every page of the real window, in English and in Swedish, light and dark: each is saved as a
// screenshot, and no page may show English while the interface is Swedish.
class TranslatedWindowTest : public testing::WindowTest {
protected:
    struct Walk {
        // Per page title: what it shows.
        QMap<QString, QSet<QString>> texts;
    };

    Walk walk_pages(const QString &language, const QString &theme) {
        Walk walk;
        shell_->settings()->setLanguage(language);
        shell_->settings()->setTheme(theme);
        QQuickWindow *window = shell_->window();
        const QVariantList navigation = window->property("navigation").toList();
        for (int page = 0; page < navigation.size(); ++page) {
            const QString title = navigation[page].toMap().value("title").toString();
            window->setProperty("currentPage", page);
            testing::wait_until([] { return false; }, std::chrono::milliseconds(250));
            save(window->grabWindow(),
                 QStringLiteral("%1-%2-%3.png").arg(slug(title), language, theme));
            collect_visible_texts(window->contentItem(), walk.texts[title]);
        }
        return walk;
    }

    static QString slug(const QString &title) {
        return title.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    }
};

TEST_F(TranslatedWindowTest, EveryPageIsSwedishInSwedishInBothAppearances) {
    shell_ = std::make_unique<DiktoShell>(*qApp);
    ASSERT_NE(shell_->window(), nullptr);
    ASSERT_TRUE(wait_until_shown(shell_->window()));

    const Walk english = walk_pages(QStringLiteral("en"), QStringLiteral("light"));
    walk_pages(QStringLiteral("en"), QStringLiteral("dark"));
    const QSet<QString> sources = translated_sources();
    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        const Walk swedish = walk_pages(QStringLiteral("sv"), theme);
        for (auto page = swedish.texts.cbegin(); page != swedish.texts.cend(); ++page) {
            const QSet<QString> english_texts = english.texts.value(page.key()) + sources;
            EXPECT_GT(page.value().size(), 3) << page.key().toStdString() << " shows little";
            QStringList leftovers;
            for (const QString &text : page.value()) {
                if (left_in_english(text, english_texts)) {
                    leftovers << text;
                }
            }
            EXPECT_TRUE(leftovers.isEmpty())
                << page.key().toStdString() << " (" << theme.toStdString()
                << ") shows English: " << leftovers.join(QStringLiteral(" | ")).toStdString();
        }
    }
    EXPECT_TRUE(qml_warnings().isEmpty()) << qml_warnings().join('\n').toStdString();
}

TEST_F(TranslatedWindowTest, TheFirstRunGuideIsSwedishInSwedish) {
    settings::Settings first_run;
    first_run.language = "sv";
    settings::save_settings(first_run, settings::default_config_path());
    shell_ = std::make_unique<DiktoShell>(*qApp);
    QQuickWindow *window = shell_->window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until_shown(window));
    ASSERT_TRUE(window->property("guideShown").toBool());
    testing::wait_until([] { return false; }, std::chrono::milliseconds(250));
    save(window->grabWindow(), QStringLiteral("first-run-sv-light.png"));

    QSet<QString> texts;
    collect_visible_texts(window->contentItem(), texts);
    const QSet<QString> sources = translated_sources();
    QStringList leftovers;
    for (const QString &text : texts) {
        if (left_in_english(text, sources)) {
            leftovers << text;
        }
    }
    EXPECT_GT(texts.size(), 3);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace dikto::app
