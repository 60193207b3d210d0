/*
 * Loads the C library by its soname and calls a function found in it, then checks that a missing
 * symbol nulls the pointer and a missing library is named in the error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/SharedLibrary.h"

namespace {

TEST(SharedLibraryTest, OpensLibrariesAndFindsTheirFunctions) {
    std::string error;
    std::optional<kelp::SharedLibrary> libc = kelp::SharedLibrary::Open("libc.so.6", error);
    ASSERT_TRUE(libc) << error;
    size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(libc->find(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_FALSE(libc->find(length, "kelp_no_such_function"));
    EXPECT_EQ(length, nullptr);

    EXPECT_FALSE(kelp::SharedLibrary::Open("libkelp-missing.so.1", error));
    EXPECT_EQ(error.rfind("cannot load libkelp-missing.so.1: ", 0), 0u) << error;
}

} // namespace
