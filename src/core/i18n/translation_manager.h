// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QCoreApplication;
class QTranslator;

namespace dikto {

class CommandRunner;
class SettingsService;

namespace i18n {

// Keeps the translator of the chosen interface language installed in the application.
class TranslationManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString current READ current NOTIFY languageChanged)

public:
    TranslationManager(SettingsService &settings, QCoreApplication &application,
                       QString translation_dir = QString(),
                       std::shared_ptr<CommandRunner> runner = nullptr, QObject *parent = nullptr);
    ~TranslationManager() override;

    // "en" or a language whose catalogue is loaded.
    QString current() const { return current_; }

signals:
    // After the translator has been swapped.
    void languageChanged(const QString &code);

private:
    void apply(bool first);
    std::unique_ptr<QTranslator> load_catalogue(const QString &code) const;

    SettingsService &settings_;
    QCoreApplication &application_;
    QString translation_dir_;
    QString current_;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace i18n
}  // namespace dikto
