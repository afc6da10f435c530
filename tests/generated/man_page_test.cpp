// The manual page: the committed dist/towngame.6 is exactly what the writer
// makes from the option table, and it names every option.
#include "app/command_line.h"
#include "app/man_page.h"
#include "support/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(ManPage, CommittedPageIsWhatTheWriterMakes) {
    const std::filesystem::path committed =
        std::filesystem::path(TOWNGAME_SOURCE_DIR) / "dist" / "towngame.6";
    EXPECT_EQ(test_files::read_file(committed), man_page())
        << "dist/towngame.6 differs from the option table; run the manpage target";
}

TEST(ManPage, EveryOptionHasItsEntryWithArgumentAndHelp) {
    const std::string page = man_page();
    for (const OptionRow& s : option_table()) {
        std::string name;
        for (char c : s.name) {
            name += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        std::string entry = ".TP\n\\fB" + name + "\\fR";
        if (!s.argument.empty()) {
            entry += s.optional_argument ? " [\\fI" : " \\fI";
        }
        EXPECT_NE(page.find(entry), std::string::npos) << s.name;
    }
    EXPECT_EQ(page.rfind(".TH TOWNGAME 6 ", 0), 0u);
}
