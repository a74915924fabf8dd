#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

namespace dikto {

class DiktoDBusService;

// What the bus sees at the object path: the interface se.brightquill.dikto with exactly its own
// members, and the standard Properties interface over `State` alone. Answering each message by
// hand, rather than letting Qt export the service object, keeps everything Qt knows about the
// object (objectName and the like) off the bus. Lives on the GUI thread, where Qt delivers the
// calls; a child of the service.
class DiktoDBusObject : public QDBusVirtualObject {
    Q_OBJECT

public:
    DiktoDBusObject(DiktoDBusService *service, QDBusConnection connection);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QDBusMessage answer_method(const QDBusMessage &message);
    // Toggle's and StartListening's answer: the reason as an error when no dictation started.
    QDBusMessage answer_start(const QDBusMessage &message) const;
    QDBusMessage answer_properties(const QDBusMessage &message);
    void send_state_changed(const QString &state);

    DiktoDBusService *const service_;
    QDBusConnection connection_;
};

}  // namespace dikto
