// Key chords read from their names and named again, checked case by case
// through whichever key names the build's backend gives.
#pragma once

#include "input/key_bindings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace chord_cases {

struct ChordCase {
    std::string_view text;
    // None: the text names no chord.
    std::optional<KeyChord> chord;
    // The chord's name as the settings file writes it.
    std::string_view name;
};

// Each text parses to its chord, which is named as given and reads back
// as the same chord.
inline void expect_chords(const std::vector<ChordCase>& cases) {
    for (const ChordCase& c : cases) {
        const std::optional<KeyChord> got = parse_key_chord(c.text);
        EXPECT_EQ(got, c.chord) << c.text;
        if (got) {
            EXPECT_EQ(key_chord_name(*got), c.name) << c.text;
            EXPECT_EQ(parse_key_chord(key_chord_name(*got)), got) << "round trip of " << c.text;
        }
    }
}

} // namespace chord_cases
