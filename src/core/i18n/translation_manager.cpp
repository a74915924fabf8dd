// SPDX-License-Identifier: MIT
#include "core/i18n/translation_manager.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "core/i18n/translation_catalogues.h"
#include "core/platform/command_runner.h"
#include "core/settings/settings_service.h"

namespace dikto::i18n {

TranslationManager::TranslationManager(SettingsService &settings, QCoreApplication &application,
                                       QString translation_dir,
                                       std::shared_ptr<CommandRunner> runner, QObject *parent)
    : QObject(parent),
      settings_(settings),
      application_(application),
      translation_dir_(translation_dir.isEmpty() ? builtin_translation_dir()
                                                 : std::move(translation_dir)),
      current_(SOURCE_LANGUAGE) {
    compile_translations(translation_dir_, runner ? *runner : *default_command_runner());
    apply(true);
    connect(&settings_, &SettingsService::languageChanged, this, [this] { apply(false); });
}

TranslationManager::~TranslationManager() {
    if (translator_) {
        application_.removeTranslator(translator_.get());
    }
}

std::unique_ptr<QTranslator> TranslationManager::load_catalogue(const QString &code) const {
    auto translator = std::make_unique<QTranslator>();
    const QString base_name = QStringLiteral("dikto_") + code;
    if (translator->load(base_name, catalogue_output_dir(translation_dir_)) ||
        translator->load(base_name, translation_dir_)) {
        return translator;
    }
    return nullptr;
}

void TranslationManager::apply(bool first) {
    QString code = resolve_language(settings_.language(), translation_dir_);
    // Numbers and dates follow the interface: a Swedish window writes "23,5", an English one
    // "23.5"; "Same as the system" keeps the desktop's own formats.
    QLocale::setDefault(settings_.language() == QLatin1String("system") ? QLocale::system()
                                                                        : QLocale(code));
    if (code == current_ && !first) {
        return;
    }
    if (translator_) {
        application_.removeTranslator(translator_.get());
        translator_.reset();
    }
    if (code != SOURCE_LANGUAGE) {
        translator_ = load_catalogue(code);
        if (translator_) {
            application_.installTranslator(translator_.get());
        } else {
            code = SOURCE_LANGUAGE;
        }
    }
    const bool changed = code != current_;
    current_ = code;
    if (changed && !first) {
        emit languageChanged(code);
    }
}

}  // namespace dikto::i18n
