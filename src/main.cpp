#include "app/app_main.h"
#include "cli/cli_main.h"

int main(int argc, char **argv) {
    if (const auto exit_status = dikto::cli::cli_main(argc, argv)) {
        return *exit_status;
    }
    return dikto::app::run_application(argc, argv);
}
