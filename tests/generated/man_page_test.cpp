// The manual page: the committed dist/towngame.6 is exactly what the writer
// makes from the option table, it names every option, and it carries the
// release's date and the installed level guide.
#include "app/command_line.h"
#include "man_page.h"
#include "support/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

// The comparison is exact, so a change to the option table that alters the page fails here until
// the committed page is written again.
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
            // The page writes a hyphen as \-, so a name such as a-b must be searched for as a\-b.
            name += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        std::string entry = ".TP\n\\fB" + name + "\\fR";
        if (!s.argument.empty()) {
            // An optional argument opens with a bracket before the italics, a required one
            // without.
            entry += s.optional_argument ? " [\\fI" : " \\fI";
        }
        EXPECT_NE(page.find(entry), std::string::npos) << s.name;
    }
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    EXPECT_EQ(page.rfind(".TH TOWNGAME 6 ", 0), 0u);
}

TEST(ManPage, IsDatedAsTheNewestChangelogEntryAndPointsAtTheInstalledGuide) {
    const std::string changelog =
        test_files::read_file(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "dist" / "changelog");
    // " -- Name <mail>  Tue, 22 Dec 2026 00:00:00 +0000"
    const std::smatch found = [&] {
        std::smatch m;
        // The search stops at the first match, which is the topmost entry. The match holds
        // iterators into changelog, so that string must outlive it.
        std::regex_search(changelog, m, std::regex(R"(\n -- .*>  \w+, (\d+) (\w+) (\d+) )"));
        return m;
    }();
    ASSERT_FALSE(found.empty()) << "no dated entry in dist/changelog";
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Each name takes three letters: Jan is at 0, giving 1, and Dec at 33, giving 12.
    const std::size_t month = months.find(found[2].str()) / 3 + 1;
    const auto two_digits = [](std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // The day goes through a number and is padded again, so 5 and 05 both become 05.
    const std::string date = found[3].str() + "-" + two_digits(month) + "-" +
                             two_digits(static_cast<std::size_t>(std::stoi(found[1].str())));
    const std::string page = man_page();
    EXPECT_EQ(page.rfind(".TH TOWNGAME 6 \"" + date + "\"", 0), 0u)
        << page.substr(0, page.find('\n'));
    EXPECT_NE(page.find(".SH SEE ALSO\n"), std::string::npos);
    EXPECT_NE(page.find("/usr/share/doc/towngame/levels.md"), std::string::npos);
    // The guide's path inside the source tree must not appear, as it means nothing on an installed
    // system.
    EXPECT_EQ(page.find("docs/levels.md"), std::string::npos);
}
