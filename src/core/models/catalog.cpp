#include "core/models/catalog.h"

namespace dikto::models {

bool CatalogModel::supports_language(const QString &code) const {
    return languages.contains(QStringLiteral("multi")) || languages.contains(code);
}

QString CatalogModel::blurb_for(const QString &language) const {
    auto text_for = [this](const QString &code) {
        for (const auto &[key, text] : blurb) {
            if (key == code && !text.isEmpty()) {
                return text;
            }
        }
        return QString();
    };
    const QString own = text_for(language);
    return own.isEmpty() ? text_for(QStringLiteral("en")) : own;
}

bool is_plain_path_component(const QString &name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.startsWith(QLatin1Char('-')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}

std::optional<CatalogModel> Catalog::by_id(const QString &id) const {
    for (const CatalogModel &model : models) {
        if (model.id == id) {
            return model;
        }
    }
    return std::nullopt;
}

std::vector<CatalogModel> Catalog::for_language(const QString &code) const {
    std::vector<CatalogModel> matching;
    for (const CatalogModel &model : models) {
        if (model.supports_language(code)) {
            matching.push_back(model);
        }
    }
    return matching;
}

}  // namespace dikto::models
