// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/autostart/autostart_entry.h"

namespace dikto::autostart {
namespace {

TEST(AutostartEntryTest, TheExecutableIsQuotedOnlyWhenItMustBe) {
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/dikto", "Exec=/usr/bin/dikto --hidden\n"},
        {"/home/ann/my apps/dikto", "Exec=\"/home/ann/my apps/dikto\" --hidden\n"},
        {"/opt/$x/\"q\"/dikto", "Exec=\"/opt/\\$x/\\\"q\\\"/dikto\" --hidden\n"},
        {"/opt/100%/dikto", "Exec=\"/opt/100%%/dikto\" --hidden\n"},
    };
    for (const auto &[executable, exec_line] : cases) {
        const QString text = entry_text(executable);
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\n" + exec_line)) << text.toStdString();
    }
}

}  // namespace
}  // namespace dikto::autostart
