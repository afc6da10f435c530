// Bounded reads of run-time files: what each kind of file gives, judged by
// the opened file itself, and never more than the cap and one byte read.
#include "platform/bounded_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>
#ifdef _WIN32
#include "platform/win32/windows_text.h"
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

TEST(BoundedFile, EachKindOfFileGivesItsOutcome) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "emscripten's view of the host's file system under node takes a named pipe for "
                    "an ordinary file (a page has none)";
#endif
    const test_files::TempFolder folder;
    const fs::path& d = folder.path();
    std::ofstream(d / "small") << "abc\rdef";
    std::ofstream(d / "big") << std::string(1000, 'x');
    std::ofstream(d / "line") << std::string(20, 'a') << '\r' << std::string(1000, 'b');
    fs::create_directory(d / "folder");
#ifdef _WIN32
    // Windows has no FIFOs and no /dev/zero: its character device is NUL,
    // which reads as empty.
    const fs::path zero = "NUL";
    // ERROR_FILE_NOT_FOUND, in the system's words.
    const std::string no_such_file = system_reason(2);
#else
    ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", d / "zero");
    fs::create_symlink(d / "none", d / "dangling");
    const fs::path zero = d / "zero";
    const std::string no_such_file = "No such file or directory";
#endif

    struct Case {
        const char* name;
        ReadLimits limits;
        FileRead::Outcome outcome;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"small", {100}, FileRead::Outcome::Read, "abc\rdef"},
        {"small", {7}, FileRead::Outcome::Read, "abc\rdef"},
        {"small", {6}, FileRead::Outcome::TooLarge, ""},
        {"small", {100, "\r"}, FileRead::Outcome::Read, "abc\rdef"},
        // Stopping at the line's end, a file larger than the cap is read as
        // far as the line (the cap and a byte here); one without it is not.
        {"line",
         {30, "\r"},
         FileRead::Outcome::Read,
         std::string(20, 'a') + '\r' + std::string(10, 'b')},
        {"big", {30, "\r"}, FileRead::Outcome::TooLarge, ""},
        {"big", {999}, FileRead::Outcome::TooLarge, ""},
        {"folder", {100}, FileRead::Outcome::Folder, ""},
        {"none", {100}, FileRead::Outcome::Missing, ""},
    };
#ifdef _WIN32
    cases.push_back({"NUL", {100}, FileRead::Outcome::NotAFile, ""});
    cases.push_back({"NUL", {100, {}, true}, FileRead::Outcome::Read, ""});
#else
    const Case streams[] = {
        {"fifo", {100}, FileRead::Outcome::NotAFile, ""},
        {"zero", {100}, FileRead::Outcome::NotAFile, ""},
        // A stream is read up to the cap when asked for, and no further.
        {"zero", {100, {}, true}, FileRead::Outcome::TooLarge, ""},
        {"fifo", {100, {}, true}, FileRead::Outcome::Read, ""},
        {"dangling", {100}, FileRead::Outcome::Missing, ""},
    };
    cases.insert(cases.end(), std::begin(streams), std::end(streams));
#endif
    for (const Case& c : cases) {
        const fs::path path = c.name == std::string("NUL") ? zero : d / c.name;
        const FileRead r = read_bounded_file(path, c.limits);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << " cap " << c.limits.cap;
        EXPECT_EQ(r.ok() ? r.bytes : "", c.bytes) << c.name;
    }
    EXPECT_EQ(read_bounded_file(zero, {100}).reason(), "not an ordinary file");
    EXPECT_EQ(read_bounded_file(d / "big", {999}).reason(), "larger than 999 bytes");
    EXPECT_EQ(read_bounded_file(d / "big", {0}).reason(), "larger than 0 bytes");
    EXPECT_EQ(read_bounded_file(d / "none", {1}).reason(), no_such_file);
}
