// Numbers that must fill the whole text, as the file readers and the command
// line take them.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// All of `text` as a number in `base`; nothing for empty text, a sign an
// unsigned T cannot take, any '+', other characters or a value out of T's
// range.
template <typename T> std::optional<T> parse_whole_number(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}
