#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace dikto::dictation {

// Carries one worker thread's results back to the GUI thread. The worker owns it through a
// shared pointer, so emitting stays safe even when the service that listens is gone; queued
// connections to a destroyed receiver are simply dropped.
class WorkRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread; deleted there (deleteLater) when the last owner lets go. When the
    // application object is already gone, the deletion waits in the queue of a thread whose loop
    // has ended, and the relay is simply left to the end of the process.
    static std::shared_ptr<WorkRelay> create() {
        return std::shared_ptr<WorkRelay>(new WorkRelay,
                                          [](WorkRelay *relay) { relay->deleteLater(); });
    }

signals:
    void partialText(const QString &text);
    void workDone(const QString &text, const QString &error, const QString &hint);
    // A decoded audio file, kept among the recordings under that id (empty when it could not be
    // kept), to become the latest recording; sent before its text.
    void recordingKept(const QString &id);

private:
    WorkRelay() = default;
};

}  // namespace dikto::dictation
