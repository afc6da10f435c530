// Every field and table of the game state as flat lists, in declared order,
// so that a fuzz input can name one by its index; shared by the tick target
// and the seed generator so both count alike.
#pragma once

#include "state/state_fields.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FieldLists {
    std::vector<std::pair<std::string, std::int32_t*>> ints;
    std::vector<std::pair<std::string, bool*>> scalar_flags;
    std::vector<std::pair<std::string, IntTable*>> tables;
    std::vector<std::pair<std::string, FlagTable*>> flag_tables;

    void int_field(const char* name, std::int32_t& v) { ints.emplace_back(name, &v); }
    void flag_field(const char* name, bool& v) { scalar_flags.emplace_back(name, &v); }
    void text_field(const char*, std::string&) {}
    void table(const char* name, IntTable& t) { tables.emplace_back(name, &t); }
    void flags(const char* name, FlagTable& t) { flag_tables.emplace_back(name, &t); }
};

inline FieldLists field_lists(GameState& s) {
    FieldLists f;
    visit_state_fields(s, f);
    return f;
}
