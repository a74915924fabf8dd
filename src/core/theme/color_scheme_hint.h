// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace dikto::theme {

// The desktop's own light/dark preference, as far as the platform tells it.
class ColorSchemeHint : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // "light", "dark", or absent when the platform says nothing.
    virtual std::optional<QString> scheme() const = 0;

signals:
    void changed();
};

// The running application's hint: Qt's style hints where Qt has them (6.5 and later); on older Qt,
// only a dark application palette counts as a report, since Qt's default palette is light and
// can't be told apart from a light desktop.
class ApplicationColorSchemeHint final : public ColorSchemeHint {
    Q_OBJECT

public:
    explicit ApplicationColorSchemeHint(QObject *parent = nullptr);

    std::optional<QString> scheme() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace dikto::theme
