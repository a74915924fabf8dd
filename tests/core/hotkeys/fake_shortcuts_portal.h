// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <QVariant>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace dikto::testing {

// How the fake portal answers; the defaults are a working portal that binds both shortcuts.
struct PortalScript {
    bool offers_global_shortcuts = true;
    QVariant version = QVariant::fromValue(1u);  // invalid: the property is missing
    QString create_session_error;                // non-empty: CreateSession fails with it
    bool create_session_answers_text = false;    // a reply of the wrong type
    // The Response signal of the CreateSession request; by default a success naming the session
    // handle as a string, as Debian 12's portal sends it.
    std::optional<QList<QVariant>> create_response;
    // The request is made but its Response never comes, as from a portal whose desktop back-end
    // lacks global shortcuts.
    bool create_response_silent = false;
    QString bind_error;  // non-empty: BindShortcuts fails with it
    // The Response signal of the bind request: arguments as sent, none to stay silent.
    std::optional<QList<QVariant>> bind_response;
};

// A GlobalShortcuts portal on a private bus, owning the portal's well-known name on a connection
// of its own. It records what it was asked and sends the portal's signals on request. It answers
// on a thread of its own, so that the backend's blocking calls from the test's thread get through.
class FakeShortcutsPortal : public QDBusVirtualObject {
public:
    FakeShortcutsPortal(const QString &bus_address, PortalScript script);
    ~FakeShortcutsPortal() override;

    bool registered() const { return registered_; }

    // Sends Activated or Deactivated for a shortcut of the session, from the portal's connection
    // or, with `from`, from another one.
    void send_shortcut_signal(const QString &name, const QString &session_handle,
                              const QString &shortcut_id,
                              std::optional<QDBusConnection> from = std::nullopt);

    QVariantMap create_session_options();
    QList<QVariant> bind_arguments();
    QStringList closed_sessions();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void answer_bind(const QDBusMessage &message, const QDBusConnection &connection);

    const PortalScript script_;
    const QString connection_name_;
    QThread thread_;
    QDBusConnection connection_;
    bool registered_ = false;
    std::mutex mutex_;  // guards the records below: the bus thread writes, the test reads
    QVariantMap create_session_options_;
    QList<QVariant> bind_arguments_;
    QStringList closed_sessions_;
};

// The bound-shortcut list a real portal sends in its Response results.
QVariant bound_shortcuts(const QStringList &ids);

}  // namespace dikto::testing
