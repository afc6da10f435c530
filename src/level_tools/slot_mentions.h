// Where a finding's message names a slot of the level: each whole-word
// "stone 3", "wall 7" or "enemy 1", so that a Tiled map's check can name the
// map's object instead.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct SlotMention {
    // Where the mention starts in the message, and its length.
    std::size_t position = 0;
    std::size_t length = 0;
    // "stone", "wall" or "enemy", and the slot's digits as written.
    std::string_view kind;
    std::string_view number;
};

// The mentions in `message`, left to right and not overlapping: a kind word
// and a space and digits, with no letter, digit or underscore right before
// or after (as the pattern \b(stone|wall|enemy) (\d+)\b finds them).
std::vector<SlotMention> slot_mentions(std::string_view message);
