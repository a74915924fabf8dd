// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_setup_command.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace dikto {
namespace {

models::CatalogModel model_for(const QString &engine) {
    models::CatalogModel model;
    model.id = engine + QStringLiteral("-model");
    model.engine = engine;
    model.downloadable = false;
    return model;
}

TEST(NvidiaSetupCommandTest, CreatesTheRuntimeThenInstallsTheEnginesPackages) {
    testing::ScopedEnv env;
    env.set("XDG_DATA_HOME", "/home/ada/.local/share");
    const QString venv = QStringLiteral("/home/ada/.local/share/dikto/experimental/canary-venv");
    EXPECT_EQ(nvidia_setup_command(model_for(QStringLiteral("canary"))),
              "python3.11 -m venv " + venv + "\n" + venv +
                  "/bin/python -m pip install --upgrade pip\n" + venv +
                  "/bin/python -m pip install 'nemo_toolkit[asr]' soundfile");
    EXPECT_TRUE(nvidia_setup_command(model_for(QStringLiteral("parakeet")))
                    .endsWith(QStringLiteral("parakeet-venv/bin/python -m pip install torch "
                                             "torchaudio transformers accelerate librosa "
                                             "soundfile")));
}

TEST(NvidiaSetupCommandTest, PathsAreQuotedForTheShellWhenTheyNeedIt) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {"/home/ada/.local/share/x-venv", "/home/ada/.local/share/x-venv"},
        {"/home/Ada Lovelace/x", "'/home/Ada Lovelace/x'"},
        {"/home/o'neil/$(id)", "'/home/o'\"'\"'neil/$(id)'"},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(shell_quoted(test.text), test.quoted);
    }
    testing::ScopedEnv env;
    env.set("XDG_DATA_HOME", "/home/Ada Lovelace/data");
    EXPECT_TRUE(nvidia_setup_command(model_for(QStringLiteral("parakeet")))
                    .startsWith(QStringLiteral(
                        "python3.11 -m venv '/home/Ada Lovelace/data/dikto/experimental/"
                        "parakeet-venv'\n'/home/Ada Lovelace/data/dikto/experimental/"
                        "parakeet-venv/bin/python' -m pip")));
}

}  // namespace
}  // namespace dikto
