// A strict little JSON reader for tests that check the state lines.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mini_json {

// Turns a JSON text into a tree of values by recursive descent and throws on text it cannot read.
// parse runs a Parser over the string, and its value method calls itself for nested arrays and
// objects while one shared offset moves forward. The finished tree holds its own copies of the
// text, and tests look members up in it by key.
struct Member;

// kind tells which of the other fields was filled; the rest keep their defaults.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    std::vector<Member> members; // in file order

    // Defined below Member, because its body needs that type complete.
    const Value& at(const std::string& key) const;
};

struct Member {
    std::string first;
    Value second;
};

// Searches in file order, so the first of two equal keys wins. A value that is not an object has
// no members and throws as well.
inline const Value& Value::at(const std::string& key) const {
    for (const Member& m : members) {
        if (m.first == key) {
            return m.second;
        }
    }
    throw std::out_of_range("no key " + key);
}

class Parser {
  public:
    explicit Parser(const std::string& s) : s_(s) {}

    Value document() {
        Value v = value();
        space();
        // One value must use up the whole text: "1 2" fails here at offset 2.
        if (i_ != s_.size()) {
            fail("trailing text");
        }
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error("JSON " + why + " at offset " + std::to_string(i_));
    }
    void space() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
            ++i_;
        }
    }
    // The character a one-letter escape stands for, or nullptr.
    static const char* decoded(char e) {
        static const char from[] = "\"\\/bfnrt";
        static const char to[] = "\"\\/\b\f\n\r\t";
        // The bound leaves out the closing NUL, which would otherwise match a NUL after a
        // backslash. For 'n', k is 5 and to[5] is the newline.
        for (std::size_t k = 0; k + 1 < sizeof from; ++k) {
            if (from[k] == e) {
                return &to[k];
            }
        }
        return nullptr;
    }
    // Skips whitespace even when the character does not match, so a failed take can still move the
    // offset.
    bool take(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected ") + c);
        }
    }
    bool word(const char* w) {
        const std::string ws(w);
        if (s_.compare(i_, ws.size(), ws) == 0) {
            i_ += ws.size();
            return true;
        }
        return false;
    }
    // Starts just after the opening quote and consumes the closing one. It never calls space, so
    // blanks inside the string are kept.
    std::string string_body() {
        std::string out;
        while (true) {
            if (i_ >= s_.size()) {
                fail("unterminated string");
            }
            const char c = s_[i_++];
            if (c == '"') {
                return out;
            }
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and be refused.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) {
                fail("bad escape");
            }
            const char e = s_[i_++];
            if (e == 'u') {
                if (i_ + 4 > s_.size()) {
                    fail("bad \\u escape");
                }
                out += static_cast<char>(std::stoi(s_.substr(i_, 4), nullptr, 16));
                i_ += 4;
            } else if (const char* d = decoded(e)) {
                out += *d;
            } else {
                fail("bad escape");
            }
        }
    }
    Value value() {
        space();
        Value v;
        if (take('{')) {
            v.kind = Value::Kind::Object;
            // Empty objects end here, as the loop below demands a member after each comma; a
            // trailing comma therefore fails.
            if (take('}')) {
                return v;
            }
            do {
                expect('"');
                std::string key = string_body();
                expect(':');
                v.members.push_back(Member{key, value()});
            } while (take(','));
            expect('}');
        } else if (take('[')) {
            v.kind = Value::Kind::Array;
            if (take(']')) {
                return v;
            }
            do {
                v.items.push_back(value());
            } while (take(','));
            expect(']');
        } else if (take('"')) {
            v.kind = Value::Kind::String;
            v.text = string_body();
        } else if (word("true") || word("false")) {
            v.kind = Value::Kind::Bool;
            // The word just passed ends in "ue" for true and "se" for false.
            v.boolean = s_[i_ - 1] == 'e' && s_[i_ - 2] == 'u';
        } else if (word("null")) {
            v.kind = Value::Kind::Null;
        } else {
            std::size_t used = 0;
            try {
                // stod stops at the first character it cannot use: for "12,3" used is 2, leaving
                // the comma to the caller.
                v.number = std::stod(s_.substr(i_), &used);
            } catch (const std::exception&) {
                fail("bad value");
            }
            v.kind = Value::Kind::Number;
            i_ += used;
        }
        return v;
    }

    // A reference, so the string must outlive the parser.
    const std::string& s_;
    std::size_t i_ = 0;
};

inline Value parse(const std::string& s) {
    return Parser(s).document();
}

} // namespace mini_json
