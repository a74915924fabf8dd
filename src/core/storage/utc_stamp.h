// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

namespace dikto::storage {

// "YYYY-MM-DDTHH:MM:SS+00:00" in UTC, fractions of a second dropped. Every stored moment has this
// fixed width and offset, so comparing stamps as text orders them in time.
QString utc_stamp(const QDateTime &moment);

}  // namespace dikto::storage
