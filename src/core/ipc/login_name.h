#pragma once

#include <QString>

namespace dikto {

// The first non-empty of LOGNAME, USER, LNAME and USERNAME, else the account name of the
// process's user id (empty if even that is unknown).
QString login_name();

}  // namespace dikto
