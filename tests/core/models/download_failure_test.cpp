// SPDX-License-Identifier: MIT
#include "core/models/download_failure.h"

#include <gtest/gtest.h>

namespace dikto::models {
namespace {

// The raw details the download code and curl produce, each told as what the user can act on.
TEST(DownloadFailure, EachKindOfFailureIsToldWithWhatToDo) {
    const QString connection = "Check your internet connection and try again.";
    const QString saving =
        "Check that your home folder is writable and has free space, then try again.";
    const struct {
        QString detail;
        DownloadFailureText told;
    } cases[] = {
        {"HTTP 404 from huggingface.co",
         {"The server did not hand out the model (HTTP 404).",
          "Try again later. If it keeps failing, the model's address may have changed."}},
        {"sha256 mismatch — downloaded file deleted",
         {"The downloaded file was damaged and has been deleted.", "Try again."}},
        {"size mismatch: got 10, expected 20 (kept .part)",
         {"The downloaded file was damaged and has been deleted.", "Try again."}},
        {"Could not resolve host: models.invalid",
         {"The download server could not be reached.", connection}},
        {"Failed to connect to 127.0.0.1 port 9: Connection refused",
         {"The download server could not be reached.", connection}},
        {"timed out: no data from the server for 30 seconds",
         {"The download server could not be reached.", connection}},
        {"SSL certificate problem: unable to get local issuer certificate",
         {"The download server could not be reached.", connection}},
        {"cannot write /home/a/.local/share/dikto/models/x.bin.part: No space left on device",
         {"The disk is full.", "Free some disk space and try again."}},
        {"cannot move /a/x.part to /a/x: Permission denied",
         {"The model could not be saved on this computer.", saving}},
        {"something nobody foresaw", {"The download failed.", "Try again."}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(describe_download_failure(c.detail), c.told) << c.detail.toStdString();
    }
}

}  // namespace
}  // namespace dikto::models
