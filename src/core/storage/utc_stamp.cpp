// SPDX-License-Identifier: MIT
#include "core/storage/utc_stamp.h"

namespace dikto::storage {

QString utc_stamp(const QDateTime &moment) {
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("+00:00");
}

}  // namespace dikto::storage
