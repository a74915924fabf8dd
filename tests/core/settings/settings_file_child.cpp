// Runs one settings-file operation in a process of its own:
//   settings_file_child save-forever <path>  saves two large records in turn until killed,
//                                            printing "ready" after the first complete save;
//   settings_file_child load <path>          prints "defaults" when the load gave the defaults.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/settings/settings_file.h"
#include "tests/core/settings/large_records.h"

int main(int argc, char **argv) {
    using namespace dikto::settings;
    if (argc != 3) {
        return 2;
    }
    const std::filesystem::path path = argv[2];
    if (std::strcmp(argv[1], "load") == 0) {
        std::puts(load_settings(path) == Settings{} ? "defaults" : "loaded");
        return 0;
    }
    if (std::strcmp(argv[1], "save-forever") == 0) {
        const Settings records[2] = {dikto::testing::large_record('a'),
                                     dikto::testing::large_record('b')};
        save_settings(records[0], path);
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned round = 1;; ++round) {
            save_settings(records[round % 2], path);
        }
    }
    return 2;
}
