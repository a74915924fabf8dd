#include "tray/language_rotation.h"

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
        for (const QString &code :
             {QStringLiteral("sv"), QStringLiteral("en"), QStringLiteral("ml")}) {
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
