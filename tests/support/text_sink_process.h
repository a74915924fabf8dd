// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

namespace dikto::testing {

// Another application's window to deliver text into: the dikto_text_sink program
// (tests/support/text_sink.cpp) in a process of its own, whose editor mirrors everything it
// receives into a file. The process is killed when the object goes away.
class TextSinkProcess {
public:
    // The program defaults to the one the test build names in DIKTO_TEXT_SINK.
    explicit TextSinkProcess(QString program = qEnvironmentVariable("DIKTO_TEXT_SINK"));
    ~TextSinkProcess();
    TextSinkProcess(const TextSinkProcess &) = delete;
    TextSinkProcess &operator=(const TextSinkProcess &) = delete;

    // Opens the window and waits until it holds the keyboard focus; false when it never does.
    bool start(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Closes the window at once; the destructor does so too.
    void stop();

    // The editor's whole text as last mirrored.
    QString received() const;
    // Waits until the editor holds exactly the text.
    bool receives(const QString &text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Nothing more arrives within a second after the text: no second delivery follows the first.
    bool arrived_only_once(const QString &text);
    // The key presses that reached the editor with Ctrl, Alt or Meta held, as "Ctrl+Shift+W".
    QStringList shortcuts_received() const;

private:
    QString file() const;

    QString program_;
    QTemporaryDir dir_;
    QProcess process_;
};

}  // namespace dikto::testing
