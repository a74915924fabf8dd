#include "cli/cli_main.h"

int main(int argc, char **argv) {
    return dikto::cli::cli_main(argc, argv);
}
