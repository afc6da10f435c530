// The state line: valid JSON with the tick, every field, the caption and
// every table of 100 slots.
#include "session/state_line.h"
#include "state/state_fields.h"
#include "support/mini_json.h"

#include <gtest/gtest.h>

namespace {

// Collects the names of every field in declared order.
struct Names {
    // Scalars and tables are kept apart because the caption stands between them in the line.
    std::vector<std::string> scalars;
    std::vector<std::string> tables;
    void int_field(const char* n, const std::int32_t&) { scalars.push_back(n); }
    void flag_field(const char* n, const bool&) { scalars.push_back(n); }
    void text_field(const char* n, const std::string&) { scalars.push_back(n); }
    void table(const char* n, const IntTable&) { tables.push_back(n); }
    void flags(const char* n, const FlagTable&) { tables.push_back(n); }
};

} // namespace

TEST(StateLine, HoldsEveryFieldInOrderAsValidJson) {
    GameState s;
    s.Health = -7;
    s.Jumping = true;
    s.StoneT[1] = 3;
    // The lowest 32-bit value is built by subtraction, since 2147483648 does not fit a 32-bit int
    // literal.
    s.EnemyY[100] = -2147483647 - 1;
    s.EnemyWentDown[1] = true;
    // 17 bytes, among them quotes, a backslash, the single byte E4, control byte 01 and a newline.
    s.DialogText = std::string("Hallo \"Welt\"\\ \xE4\x01\n", 17);
    // The caption literal is split because a hex escape takes in every hex digit after it, so B0
    // and 5 would merge.
    const std::string line = state_line(42, s,
                                        "\xB0"
                                        "5");
    // DialogText ends in a newline, which must be escaped to keep the state on one line.
    ASSERT_EQ(line.find('\n'), std::string::npos);
    const mini_json::Value v = mini_json::parse(line);

    Names names;
    visit_state_fields(s, names);
    std::vector<std::string> expected = {"tick"};
    expected.insert(expected.end(), names.scalars.begin(), names.scalars.end());
    expected.push_back("Caption");
    expected.insert(expected.end(), names.tables.begin(), names.tables.end());
    // Stops here on a size mismatch, since the loop indexes both lists.
    ASSERT_EQ(v.members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(v.members[i].first, expected[i]);
    }
    // The expected names come from the same visitor, so only this fixed count notices a table
    // missing there.
    EXPECT_EQ(names.tables.size(), 16u);
    EXPECT_EQ(v.at("tick").number, 42);
    EXPECT_EQ(v.at("Health").number, -7);
    EXPECT_TRUE(v.at("Jumping").boolean);
    EXPECT_EQ(v.at("Caption").text, "\xC2\xB0"
                                    "5");
    EXPECT_EQ(v.at("DialogText").text, "Hallo \"Welt\"\\ \xC3\xA4\x01\n");
    for (const std::string& t : names.tables) {
        EXPECT_EQ(v.at(t).items.size(), 100u) << t;
    }
    // Slots count from 1 but JSON items from 0, so slot 100 is item 99.
    EXPECT_EQ(v.at("StoneT").items[0].number, 3);
    EXPECT_EQ(v.at("EnemyY").items[99].number, -2147483648.0);
    EXPECT_TRUE(v.at("EnemyWentDown").items[0].boolean);
    EXPECT_FALSE(v.at("EnemyWentDown").items[1].boolean);
}
