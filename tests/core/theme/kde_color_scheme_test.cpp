// SPDX-License-Identifier: MIT
#include "core/theme/kde_color_scheme.h"

#include <QFile>
#include <QTemporaryDir>

#include <future>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace dikto::theme {
namespace {

struct KdeglobalsCase {
    const char *name;
    QByteArray content;
    KdeColorScheme expected;
};

const std::optional<QString> LIGHT_SCHEME = QStringLiteral("light");
const std::optional<QString> DARK_SCHEME = QStringLiteral("dark");

QByteArray window_background(const char *value) {
    return QByteArray("[General]\nColorScheme=Test\n\n[Colors:Window]\nBackgroundNormal=") + value +
           "\n";
}

class KdeglobalsTable : public ::testing::TestWithParam<KdeglobalsCase> {};

TEST_P(KdeglobalsTable, ReadsOnlyWhatItCanTrust) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kdeglobals"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();
    EXPECT_EQ(read_kde_color_scheme(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KdeglobalsTable,
    ::testing::Values(
        KdeglobalsCase{"breeze_dark", window_background("49,54,59"), {DARK_SCHEME, {}}},
        KdeglobalsCase{"breeze_light", window_background("239,240,241"), {LIGHT_SCHEME, {}}},
        KdeglobalsCase{"spaces_and_colon_separator",
                       "[Colors:Window]\nBackgroundNormal : 20 , 20 , 20 \n",
                       {DARK_SCHEME, {}}},
        KdeglobalsCase{"component_out_of_range", window_background("300,0,0"), {}},
        KdeglobalsCase{"two_components", window_background("49,54"), {}},
        KdeglobalsCase{"not_numbers", window_background("a,b,c"), {}},
        KdeglobalsCase{"negative", window_background("-1,0,0"), {}},
        KdeglobalsCase{"missing_group", "[General]\nBackgroundNormal=0,0,0\n", {}},
        KdeglobalsCase{"last_repeated_key_wins",
                       window_background("255,255,255") + "BackgroundNormal=0,0,0\n",
                       {DARK_SCHEME, {}}},
        KdeglobalsCase{"comments_kept_apart",
                       "# a comment\n; another\n[Colors:Window]\nBackgroundNormal=0,0,0 # no\n",
                       {}},
        KdeglobalsCase{
            "line_before_first_header", QByteArray("stray=1\n") + window_background("0,0,0"), {}},
        KdeglobalsCase{"line_that_is_nothing", window_background("0,0,0") + "garbage\n", {}},
        KdeglobalsCase{"not_utf8", window_background("0,0,0") + "Name=\xff\xfe\n", {}},
        KdeglobalsCase{"binary", QByteArray("\x00\x01\x02\x7f\x80", 5), {}},
        KdeglobalsCase{"empty", "", {}},
        KdeglobalsCase{"huge", window_background("0,0,0") + QByteArray(2 * 1024 * 1024, '#'), {}},
        KdeglobalsCase{"accent_read_alongside",
                       window_background("239,240,241") + "[General]\nAccentColor=61,174,233\n",
                       {LIGHT_SCHEME, QStringLiteral("#3daee9")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KdeColorScheme, MissingFileTellsNothing) {
    EXPECT_EQ(read_kde_color_scheme(QStringLiteral("/nonexistent/kdeglobals")), KdeColorScheme{});
}

// A FIFO at the path blocked start-up until something wrote to it. The read runs on a helper so
// a regression fails the test instead of hanging it; the FIFO is opened for writing afterwards
// to free a blocked reader.
TEST(KdeColorScheme, AFifoOrADirectoryIsNotReadAndNeverWaitedOn) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("kdeglobals"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return read_kde_color_scheme(fifo); });
    const bool finished = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
        QFile writer(fifo);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(finished) << "reading a FIFO waited for a writer";
    EXPECT_EQ(read.get(), KdeColorScheme{});

    EXPECT_EQ(read_kde_color_scheme(dir.path()), KdeColorScheme{});
}

TEST(KdeColorScheme, ALinkToARegularFileIsRead) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("dotfiles-kdeglobals")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(window_background("49,54,59"));
    file.close();
    const QString link = dir.filePath(QStringLiteral("kdeglobals"));
    ASSERT_TRUE(QFile::link(file.fileName(), link));
    EXPECT_EQ(read_kde_color_scheme(link), (KdeColorScheme{DARK_SCHEME, {}}));
}

TEST(KdeColorScheme, ReadOnlyUnderPlasmaFromTheConfigHome) {
    QTemporaryDir config;
    QFile file(config.filePath(QStringLiteral("kdeglobals")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(window_background("49,54,59"));
    file.close();

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    EXPECT_EQ(detect_kde_color_scheme(environment), std::nullopt);

    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("ubuntu:Kde"));
    EXPECT_EQ(detect_kde_color_scheme(environment), (KdeColorScheme{DARK_SCHEME, {}}));

    QProcessEnvironment home_only;
    home_only.insert(QStringLiteral("XDG_CONFIG_HOME"), QString());
    home_only.insert(QStringLiteral("HOME"), QStringLiteral("/home/someone"));
    EXPECT_EQ(kdeglobals_path(home_only), QStringLiteral("/home/someone/.config/kdeglobals"));
}

}  // namespace
}  // namespace dikto::theme
