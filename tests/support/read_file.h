// Test support: a whole file's bytes, read back after the code under test
// wrote or damaged it.
#pragma once

#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace test_files {

// The file's bytes; a test failure and nothing when it cannot be read.
inline std::string read_file(const std::filesystem::path& p) {
    const std::optional<std::string> bytes = read_whole_file(p);
    if (!bytes) {
        ADD_FAILURE() << "cannot read " << p;
        return {};
    }
    return *bytes;
}

} // namespace test_files
