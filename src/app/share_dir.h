#pragma once

#include <QString>

namespace dikto::app {

// The folder holding ui/ and data/: share/dikto beside the executable's bin/ folder, both in the
// build tree and once installed.
QString share_dir();

QString main_qml_path();  // ui/Main.qml
QString app_icon_path();  // data/icons/dikto.png

}  // namespace dikto::app
