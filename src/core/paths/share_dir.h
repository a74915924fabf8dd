#pragma once

#include <QString>
#include <string>
#include <vector>

// Where the application's own files live relative to its executable, the same in the build tree
// and once installed: bin/dikto, share/dikto/{ui,data}, lib/dikto/<private libraries>.
namespace dikto::paths {

// The folder holding ui/ and data/: share/dikto beside the executable's bin/ folder.
QString share_dir();

QString main_qml_path();  // ui/Main.qml
QString app_icon_path();  // data/icons/dikto.png

// Where a library that ships with the application may be: beside the executable (the build tree),
// then lib/dikto (an installation). Full paths, in the order to try them, ready for
// platform::RuntimeLibrary::open.
std::vector<std::string> private_library_candidates(const std::string &file_name);

}  // namespace dikto::paths
