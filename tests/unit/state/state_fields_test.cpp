// The state field list: every field once (checked when compiled) and here in
// the record's declared order, which the state line and the fuzz inputs
// follow.
#include "state/state_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Addresses {
    std::vector<const void*> at;
    void int_field(const char*, const std::int32_t& v) { at.push_back(&v); }
    void flag_field(const char*, const bool& v) { at.push_back(&v); }
    void text_field(const char*, const std::string& v) { at.push_back(&v); }
    void table(const char*, const IntTable& v) { at.push_back(&v); }
    void flags(const char*, const FlagTable& v) { at.push_back(&v); }
};

} // namespace

TEST(StateFields, VisitedInDeclaredOrder) {
    const GameState s;
    Addresses a;
    visit_state_fields(s, a);
    ASSERT_EQ(a.at.size(), std::tuple_size_v<decltype(StateFields)>);
    for (std::size_t i = 1; i < a.at.size(); ++i) {
        EXPECT_LT(static_cast<const char*>(a.at[i - 1]), static_cast<const char*>(a.at[i]))
            << "field " << i << " comes before the one listed ahead of it";
    }
}
