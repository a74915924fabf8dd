// SPDX-License-Identifier: MIT
#include "core/platform/runtime_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace dikto::platform {
namespace {

using ::testing::HasSubstr;

// zlib is on every machine that runs the application; its version function makes a cheap probe.
constexpr const char *ZLIB = "libz.so.1";
constexpr const char *MISSING = "libdikto-no-such-library.so.7";

std::string open_failure(const std::vector<std::string> &candidates,
                         const RuntimeLibrary::Acceptance &accept = {}) {
    try {
        RuntimeLibrary::open(candidates, RuntimeLibrary::Residency::Unloadable, accept);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "opened";
}

TEST(RuntimeLibraryTest, OpensTheFirstCandidateThatLoadsAndResolvesItsFunctions) {
    const auto library = RuntimeLibrary::open({MISSING, ZLIB});
    EXPECT_EQ(library->name(), ZLIB);
    const char *(*zlib_version)() = nullptr;
    library->resolve("zlibVersion", zlib_version);
    ASSERT_NE(zlib_version, nullptr);
    EXPECT_STRNE(zlib_version(), "");
}

TEST(RuntimeLibraryTest, WhenNothingLoadsEveryCandidatesReasonIsJoined) {
    const std::string message = open_failure({MISSING, "/nonexistent/libother.so"});
    EXPECT_THAT(message, HasSubstr(MISSING));
    EXPECT_THAT(message, HasSubstr("; "));
    EXPECT_THAT(message, HasSubstr("/nonexistent/libother.so"));
    EXPECT_EQ(open_failure({}), "no library name given");
}

TEST(RuntimeLibraryTest, AMissingSymbolNamesTheLibraryAndTheFunction) {
    const auto library = RuntimeLibrary::open({ZLIB});
    EXPECT_EQ(library->find("dikto_no_such_function"), nullptr);
    try {
        library->function<void (*)()>("dikto_no_such_function");
        FAIL() << "a missing symbol resolved";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "libz.so.1 lacks the function dikto_no_such_function");
    }
}

TEST(RuntimeLibraryTest, ACandidateTheCheckRefusesGivesWayToTheNext) {
    // libm lacks zlib's function, so the check passes it over for libz and says why.
    const auto needs_zlib = [](const RuntimeLibrary &library) {
        library.function<const char *(*)()>("zlibVersion");
    };
    const auto library = RuntimeLibrary::open({"libm.so.6", ZLIB},
                                              RuntimeLibrary::Residency::Unloadable, needs_zlib);
    EXPECT_EQ(library->name(), ZLIB);
    EXPECT_EQ(open_failure({"libm.so.6"}, needs_zlib), "libm.so.6 lacks the function zlibVersion");
}

TEST(RuntimeLibraryTest, FindsOnlyLibrariesAlreadyLoaded) {
    EXPECT_EQ(RuntimeLibrary::find_loaded(MISSING), nullptr);
    const auto opened = RuntimeLibrary::open({ZLIB});
    EXPECT_NE(RuntimeLibrary::find_loaded(ZLIB), nullptr);
}

}  // namespace
}  // namespace dikto::platform
