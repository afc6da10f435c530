// State line JSON writer.
#include "session/state_line.h"

#include "base/cp1252.h"
#include "state/state_fields.h"

#include <cstdio>

namespace {

// Builds one JSON object on a single line by appending to one string. state_line opens it with the
// tick and then visits the state fields twice: the first JsonWriter writes the scalars, the second
// the tables, and the caption goes in between. Both writers refer to the same string, so the order
// of the calls is the order of the keys.
void append_json_string(std::string& out, const std::string& cp1252) {
    out += '"';
    for (char ch : cp1252_to_utf8(cp1252)) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for control characters below; unsigned, they are copied as they are.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Writes either the scalar fields or the tables, so that the caption can
// stand between them.
struct JsonWriter {
    std::string& out;
    bool tables;

    void key(const char* name) {
        // The comma needs no check for a first key, because state_line has already written "tick".
        out += ",\"";
        out += name;
        out += "\":";
    }
    void int_field(const char* name, const std::int32_t& v) {
        if (tables) {
            return;
        }
        key(name);
        out += std::to_string(v);
    }
    void flag_field(const char* name, const bool& v) {
        if (tables) {
            return;
        }
        key(name);
        out += v ? "true" : "false";
    }
    void text_field(const char* name, const std::string& v) {
        if (tables) {
            return;
        }
        key(name);
        append_json_string(out, v);
    }
    template <typename Table> void list(const char* name, const Table& t) {
        if (!tables) {
            return;
        }
        key(name);
        out += '[';
        // Slot 0 is left out, so positions shift by one: slot 7 is element 6 of the JSON array.
        for (int slot = 1; slot <= 100; ++slot) {
            if (slot > 1) {
                out += ',';
            }
            if constexpr (std::is_same_v<Table, FlagTable>) {
                out += t[slot] ? "true" : "false";
            } else {
                out += std::to_string(t[slot]);
            }
        }
        out += ']';
    }
    void table(const char* name, const IntTable& t) { list(name, t); }
    void flags(const char* name, const FlagTable& t) { list(name, t); }
};

} // namespace

std::string state_line(std::int64_t tick, const GameState& s, const std::string& caption) {
    std::string out = "{\"tick\":" + std::to_string(tick);
    JsonWriter scalars{out, false};
    visit_state_fields(s, scalars);
    scalars.text_field("Caption", caption);
    JsonWriter tables{out, true};
    visit_state_fields(s, tables);
    out += '}';
    return out;
}
