// Initialization-file parsing and the integer value rule. Lines end at a
// carriage return or line feed; names and values are trimmed of blanks; lines
// starting with ';' are comments; an indented line is an ordinary line; the
// first occurrence of a section, and of a key within it, wins; a value in
// matching single or double quotes loses them.
#include "engine/ini_file.h"

#include "base/cp1252.h"
#include "base/parse_number.h"
#include "base/text_rules.h"
#include "platform/bounded_file.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::optional<std::int32_t> hex_value(std::string_view digits) {
    // The limit counts digits, not magnitude, so nine digits are refused even when the first is a
    // zero.
    if (digits.size() > 8) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> pattern = parse_whole_number<std::uint32_t>(digits, 16);
    if (!pattern) {
        return std::nullopt;
    }
    // The bits are kept and reread as signed: FFFFFFFF gives -1 and 80000000 the lowest 32-bit
    // value.
    return static_cast<std::int32_t>(*pattern);
}

std::optional<std::int32_t> decimal_value(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Once the plus is gone, "+-5" would reach the parser as "-5", so it is refused here.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    return parse_whole_number<std::int32_t>(text, 10);
}

} // namespace

// Reads the file once and fills two results in step: lines_ gets a record for every line,
// sections_ just the values that ReadInteger can return.
TIniFile::TIniFile(const GameFile& game_file, std::initializer_list<std::string_view> sections) {
    const std::optional<std::filesystem::path> found = game_file.find();
    if (!found) {
        return;
    }
    const FileRead file = read_bounded_file(*found, ReadLimits{MaxIniFileBytes});
    // Other failures leave refusal_ empty, so a missing or unreadable file looks different from a
    // refused one.
    if (file.outcome == FileRead::Outcome::NotAFile ||
        file.outcome == FileRead::Outcome::TooLarge) {
        refusal_ = file.reason();
    }
    if (!file.ok()) {
        return;
    }
    found_ = true;
    std::vector<std::string> wanted;
    for (std::string_view name : sections) {
        // Upper-cased like the header names below, since kept() compares exactly.
        wanted.push_back(cp1252_upper(name));
    }
    // A section that is not kept is read past like a repeated one.
    const auto kept = [&wanted](const std::string& name) {
        return std::find(wanted.begin(), wanted.end(), name) != wanted.end();
    };
    // The section the current lines belong to; none before the first header
    // and inside a repeated section.
    std::map<std::string, std::string, std::less<>>* current = nullptr;
    // Upper-cased names -> the line that gave them, for the line record.
    std::map<std::string, int, std::less<>> section_lines;
    std::map<std::string, int, std::less<>> key_lines;
    int section_line = 0;
    std::string_view rest = file.bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        // The reference stays valid for the whole pass, because lines_ grows just once per line.
        IniLine& record = lines_.emplace_back();
        record.number = static_cast<int>(lines_.size());
        record.text = rest.substr(0, end);
        const std::string_view line = trim(rest.substr(0, end), IniBlanks);
        // A CR LF pair ends one line.
        const bool pair = end != std::string_view::npos && rest[end] == '\r' &&
                          end + 1 < rest.size() && rest[end + 1] == '\n';
        // For "a\r\nb" end is 1 and three characters go. A lone CR or LF takes one, so "\n\r"
        // produces an extra blank line.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + (pair ? 2 : 1));
        if (line.empty()) {
            record.kind = IniLine::Kind::Blank;
            continue;
        }
        if (line.front() == ';') {
            record.kind = IniLine::Kind::Comment;
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' falls through to the key test, so "[a=1" is recorded as key
            // "[a". Text after the ']' is ignored.
            if (close != std::string_view::npos) {
                const std::string_view name = trim(line.substr(1, close - 1), IniBlanks);
                std::string upper = cp1252_upper(name);
                record.kind = IniLine::Kind::Section;
                record.name = name;
                // Set before the kept() test, so keys under a section that is not kept still refer
                // to their own header.
                section_line = record.number;
                // Holds the keys of the current section alone, so equal names in different
                // sections do not count as repeats.
                key_lines.clear();
                if (!kept(upper)) {
                    current = nullptr;
                    continue;
                }
                // Must come before the emplace into sections_, which moves `upper` away.
                const auto [first, new_name] = section_lines.try_emplace(upper, record.number);
                record.kept = new_name;
                record.earlier_line = new_name ? 0 : first->second;
                const auto [it, inserted] = sections_.try_emplace(std::move(upper));
                // Map elements do not move on insertion, so the pointer survives later sections. A
                // repeated section gets null: its keys are recorded but not merged into the first.
                current = inserted ? &it->second : nullptr;
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        // Without '=' the record keeps its default kind, Other.
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trim(line.substr(0, equals), IniBlanks);
        record.kind = IniLine::Kind::Key;
        record.name = key;
        record.value = trim(line.substr(equals + 1), IniBlanks);
        record.section_line = section_line;
        if (current == nullptr) {
            continue;
        }
        // try_emplace leaves an existing value alone: after "A=1", a line "a=2" changes nothing
        // and gets the earlier line's number.
        const auto [it, inserted] = current->try_emplace(cp1252_upper(key), record.value);
        record.kept = inserted;
        if (!inserted) {
            record.earlier_line = key_lines[cp1252_upper(key)];
        } else {
            key_lines[cp1252_upper(key)] = record.number;
        }
    }
}

// Quotes come off before the prefix is looked at, so a quoted "$1F" gives 31. A hexadecimal prefix
// settles the choice; failed digits are not tried again as decimal.
std::optional<std::int32_t> TIniFile::integer_value(std::string_view text) {
    const std::string_view v = unquoted(text);
    if (const std::optional<std::string_view> digits = hex_digits(v)) {
        return hex_value(*digits);
    }
    return decimal_value(v);
}

std::string_view TIniFile::unquoted(std::string_view text) {
    // The size test matters for a lone quote, which is both front and back and would make size() -
    // 2 wrap around.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::optional<std::string_view> TIniFile::hex_digits(std::string_view text) {
    if (!text.empty() && text.front() == '$') {
        return text.substr(1);
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return text.substr(2);
    }
    return std::nullopt;
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t default_value) const {
    const auto s = sections_.find(cp1252_upper(section));
    if (s == sections_.end()) {
        return default_value;
    }
    const auto k = s->second.find(cp1252_upper(key));
    if (k == s->second.end()) {
        return default_value;
    }
    // A first occurrence that is no number gives the default, even if a later line repeats the key
    // with a valid one.
    return integer_value(k->second).value_or(default_value);
}
