#include "tray/language_rotation.h"

#include "core/settings/setting_choices.h"

namespace dikto {

QString language_name(const QString &code) {
    if (code == QLatin1String("sv")) {
        return QStringLiteral("Svenska");
    }
    if (code == QLatin1String("en")) {
        return QStringLiteral("English");
    }
    if (code == QLatin1String("ml")) {
        return QStringLiteral("Multilingual");
    }
    return code.toUpper();
}

QStringList available_languages(const std::function<QString(const QString &)> &model_for) {
    QStringList available;
    if (model_for) {
        const settings::ChoiceSetting *dictation_languages =
            settings::find_choice_setting(&settings::Settings::active_language);
        for (const settings::Choice &choice : dictation_languages->choices) {
            const QString code = QString::fromUtf8(choice.value.data(), choice.value.size());
            if (!model_for(code).isEmpty()) {
                available << code;
            }
        }
    }
    if (available.isEmpty()) {
        available = {QStringLiteral("sv"), QStringLiteral("en")};
    }
    return available;
}

QString next_language(const QString &current, const QStringList &available) {
    const QString from = current.isEmpty() ? available.constFirst() : current;
    const auto index = available.indexOf(from);
    if (index < 0 || available.size() == 1) {
        return available.constFirst();
    }
    return available.at((index + 1) % available.size());
}

}  // namespace dikto
