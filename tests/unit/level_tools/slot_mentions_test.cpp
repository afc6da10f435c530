// The slot mentions of a finding's message: exactly the whole-word
// "stone N", "wall N" and "enemy N" the pattern \b(stone|wall|enemy) (\d+)\b
// finds, at the same places.
#include "level_tools/slot_mentions.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The mentions as "kind number@position+length".
std::vector<std::string> written(const std::vector<SlotMention>& mentions) {
    std::vector<std::string> out;
    out.reserve(mentions.size());
    for (const SlotMention& m : mentions) {
        out.push_back(std::string(m.kind) + " " + std::string(m.number) + "@" +
                      std::to_string(m.position) + "+" + std::to_string(m.length));
    }
    return out;
}

std::vector<std::string> by_the_pattern(const std::string& message) {
    static const std::regex pattern(R"(\b(stone|wall|enemy) (\d+)\b)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(message.begin(), message.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        out.push_back((*it)[1].str() + " " + (*it)[2].str() + "@" + std::to_string(it->position()) +
                      "+" + std::to_string(it->length()));
    }
    return out;
}

} // namespace

TEST(SlotMentions, FindsWhatThePatternFindsWhereItFindsIt) {
    struct Case {
        std::string message;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"stone 3 lies on wall 12", {"stone 3@0+7", "wall 12@16+7"}},
        {"enemy 1 and enemy 60.", {"enemy 1@0+7", "enemy 60@12+8"}},
        {"no slot here", {}},
        {"", {}},
        {"stone", {}},
        {"stone ", {}},
        {"stone 7", {"stone 7@0+7"}},
        // Not whole words: a letter, digit or underscore on either side.
        {"milestone 3", {}},
        {"_wall 2", {}},
        {"9enemy 4", {}},
        {"stone 3a, wall 4_", {}},
        {"wall 5x wall 6", {"wall 6@8+6"}},
        // One space only, and digits right after it.
        {"stone  3", {}},
        {"stone\t3", {}},
        {"stone -3", {}},
        // Punctuation and bytes beyond ASCII are no word characters.
        {"(stone 3)", {"stone 3@1+7"}},
        {"\xC3\xA9wall 8\xC3\xA9", {"wall 8@2+6"}},
        {"Stone 3 WALL 4", {}},
        {"stone 007 wall 8wall 9", {"stone 007@0+9"}},
        {"enemy 1enemy 2 enemy 3", {"enemy 3@15+7"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(slot_mentions(c.message)), c.mentions) << c.message;
        EXPECT_EQ(written(slot_mentions(c.message)), by_the_pattern(c.message)) << c.message;
    }
}
