// SPDX-License-Identifier: MIT
// How long a change of the interface language takes until the open window has drawn itself in the
// new language, and what the translation manager costs at start-up with its catalogue present.
// Runs on an X display (scripts/bench.sh gives it a private one).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/dikto_shell.h"
#include "bench_statistics.h"
#include "core/i18n/translation_manager.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_service.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/temp_home.h"

namespace {

using namespace dikto;

constexpr int RUNS = 20;

using dikto::benchmarks::median;

// Waits for the window's next frame on the display.
bool wait_for_frame(QQuickWindow *window) {
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(5), &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

}  // namespace

int main(int argc, char **argv) {
    testing::TempHome home;
    settings::Settings finished_guide;
    finished_guide.onboarding_done = true;
    settings::save_settings(finished_guide, settings::default_config_path());
    QApplication application(argc, argv);

    std::vector<double> manager_ms;
    {
        SettingsService settings{QString()};
        settings.setLanguage(QStringLiteral("sv"));
        // The first construction compiles the catalogue when the cache has none yet.
        { i18n::TranslationManager warm_up(settings, application); }
        for (int run = 0; run < RUNS; ++run) {
            QElapsedTimer clock;
            clock.start();
            i18n::TranslationManager manager(settings, application);
            manager_ms.push_back(clock.nsecsElapsed() / 1e6);
            if (manager.current() != QLatin1String("sv")) {
                std::fprintf(stderr, "language_switch_bench: the Swedish catalogue did not load\n");
                return 1;
            }
        }
        settings.setLanguage(QStringLiteral("en"));
    }

    app::DiktoShell shell(application);
    QQuickWindow *window = shell.window();
    if (window == nullptr || !testing::wait_until([&] {
            return window->isExposed() && window->property("pagesEnabled").toBool();
        })) {
        std::fprintf(stderr, "language_switch_bench: the window did not appear\n");
        return 1;
    }
    // The settings page, the longest one.
    const QVariantList navigation = window->property("navigation").toList();
    for (int index = 0; index < navigation.size(); ++index) {
        if (navigation[index].toMap().value("title") == QLatin1String("Settings")) {
            window->setProperty("currentPage", index);
        }
    }
    testing::wait_until([] { return false; }, std::chrono::milliseconds(500));
    QQuickItem *section = testing::find_item(window, QStringLiteral("generalSection"));
    if (section == nullptr) {
        std::fprintf(stderr, "language_switch_bench: the settings page did not open\n");
        return 1;
    }

    std::vector<double> switch_ms;
    for (int run = 0; run < 2 * RUNS; ++run) {
        const QString language = run % 2 == 0 ? QStringLiteral("sv") : QStringLiteral("en");
        const QString expected =
            run % 2 == 0 ? QStringLiteral("Allmänt") : QStringLiteral("General");
        QElapsedTimer clock;
        clock.start();
        shell.settings()->setLanguage(language);
        window->update();
        if (!wait_for_frame(window) || section->property("title").toString() != expected) {
            std::fprintf(stderr, "language_switch_bench: run %d did not switch\n", run);
            return 1;
        }
        switch_ms.push_back(clock.nsecsElapsed() / 1e6);
        testing::wait_until([] { return false; }, std::chrono::milliseconds(100));
    }
    shell.shutdown();

    std::printf(
        "translation manager at start-up, Swedish catalogue present: median %.2f ms "
        "(%d runs)\n",
        median(manager_ms), RUNS);
    std::printf(
        "language switch to the settings page redrawn: median %.1f ms, slowest %.1f ms "
        "(%d switches, English and Swedish alternately)\n",
        median(switch_ms), *std::max_element(switch_ms.begin(), switch_ms.end()), 2 * RUNS);
    return 0;
}
