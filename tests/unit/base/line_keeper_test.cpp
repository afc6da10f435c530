// The line keeper: whole lines taken once, line ends dropped, every byte
// passed on.
#include "base/line_keeper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

TEST(LineKeeper, TakesEachWholeLineOnceAndKeepsTheOneBeingWritten) {
    LineKeeper keeper;
    std::ostream out(&keeper);
    out << "towngame: first\r\nsecond\n"
        << "third, not ended" << std::flush;
    EXPECT_EQ(keeper.take_lines(), (std::vector<std::string>{"towngame: first", "second"}));
    EXPECT_TRUE(keeper.take_lines().empty());
    // The kept text is joined to what follows, and the second line end gives an empty line, which
    // counts as a line.
    out << " yet\n\n";
    EXPECT_EQ(keeper.take_lines(), (std::vector<std::string>{"third, not ended yet", ""}));
}

TEST(LineKeeper, PassesEveryByteOnUnchanged) {
    std::stringstream onward;
    // The keeper writes through to this buffer, so the stream is declared first and outlives it.
    LineKeeper keeper(onward.rdbuf());
    std::ostream out(&keeper);
    out << "J\xc3\xb6rg\r\n" << 'x' << "\n" << std::flush;
    // The carriage return is passed on here, though the lines taken below lack it.
    EXPECT_EQ(onward.str(), "J\xc3\xb6rg\r\nx\n");
    EXPECT_EQ(keeper.take_lines(), (std::vector<std::string>{"J\xc3\xb6rg", "x"}));
}
