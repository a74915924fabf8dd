// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace dikto::proofread {

// Carries a proofreading worker's reports to the GUI thread through queued connections.
class ProofreadRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread; deleted there (deleteLater) when the last owner lets go. When
    // the application object is already gone the relay is simply left to the end of the process.
    static std::shared_ptr<ProofreadRelay> create() {
        return std::shared_ptr<ProofreadRelay>(new ProofreadRelay,
                                               [](ProofreadRelay *relay) { relay->deleteLater(); });
    }

signals:
    void chunk(const QString &answer_so_far);
    void done(const QString &original, const QString &corrected, const QString &error,
              const QString &hint, bool automatic);

private:
    ProofreadRelay() = default;
};

}  // namespace dikto::proofread
