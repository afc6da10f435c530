// Reading, rewriting and finding the settings file.
#include "app/settings_file.h"

#include "app/xdg_folders.h"
#include "base/text_rules.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// The key of a `key = value` line, or of a commented-out one (`#key = ...`)
// when `commented`; empty when the line is neither.
std::string_view line_key(std::string_view line, bool commented) {
    line = trim(line);
    if (commented) {
        if (!line.starts_with('#')) {
            return {};
        }
        line = trim(line.substr(1));
    } else if (line.starts_with('#') || line.starts_with(';')) {
        return {};
    }
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        lines.push_back(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    return lines;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The comment wrapped into `# ` lines of at most 78 characters.
std::string comment_lines(const std::string& comment) {
    std::string out;
    std::string line = "#";
    std::istringstream words(comment);
    for (std::string word; words >> word;) {
        if (line.size() + 1 + word.size() > 78) {
            out += line + "\n";
            line = "#";
        }
        line += " " + word;
    }
    return out + line + "\n";
}

std::string setting_line(std::string_view key, std::string_view value) {
    return std::string(key) + (value.empty() ? " =" : " = " + std::string(value));
}

} // namespace

Settings parse_settings(std::string_view text, const std::string& file_name,
                        std::ostream& warnings) {
    Settings s;
    int number = 0;
    for (std::string_view raw : split_lines(text)) {
        ++number;
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        const std::string_view line = trim(raw);
        if (line.empty() || line.starts_with('#') || line.starts_with(';')) {
            continue;
        }
        const std::string where = "towngame: " + file_name + ":" + std::to_string(number) + ": ";
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            warnings << where << "not a setting (key = value): " << quoted(line) << "; ignored\n";
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string value(trim(line.substr(eq + 1)));
        const SettingRow* row = find_setting(key);
        if (row == nullptr) {
            warnings << where << "unknown setting " << quoted(key) << "; ignored\n";
            continue;
        }
        const std::string expected = row->apply(s, value);
        if (!expected.empty()) {
            const std::string fallback = default_value(*row);
            row->apply(s, fallback);
            warnings << where << "bad value " << quoted(value) << " for " << key << " (" << expected
                     << "); using the default " << quoted(fallback) << "\n";
        }
    }
    return s;
}

Settings read_settings(const std::filesystem::path& path, std::ostream& warnings) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return Settings{};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || std::filesystem::is_directory(path, ec)) {
        warnings << "towngame: cannot read the settings file " << path_utf8(path)
                 << "; using the defaults\n";
        return Settings{};
    }
    return parse_settings(text.str(), path_utf8(path), warnings);
}

std::string settings_template() {
    std::string text = "# towngame settings. Each setting is shown at its default after a \"#\";\n"
                       "# take the \"#\" away to change it. The game writes here only what the\n"
                       "# player changes in the game (full screen, the window's place).\n"
                       "#\n"
                       "# Keys are SDL key names (Up, A, Space, Return, F12, Keypad 5...), each\n"
                       "# with Ctrl+, Alt+ or Shift+ before it when those must be held; buttons\n"
                       "# are SDL controller button names (a, b, x, y, back, start, leftshoulder,\n"
                       "# rightshoulder, leftstick, rightstick, dpup, dpdown, dpleft, dpright).\n"
                       "# Several are separated by commas; empty means none.\n";
    for (const SettingRow& row : settings_table()) {
        text += "\n" + comment_lines(row.comment) + "#" +
                setting_line(row.key, default_value(row)) + "\n";
    }
    return text;
}

std::string set_setting(std::string_view text, std::string_view key, std::string_view value) {
    std::vector<std::string_view> lines = split_lines(text);
    const std::string replacement = setting_line(key, value);
    std::optional<std::size_t> at;
    for (bool commented : {false, true}) {
        for (std::size_t i = lines.size(); i-- > 0 && !at;) {
            if (line_key(lines[i], commented) == key) {
                at = i;
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (at == i ? std::string_view(replacement) : lines[i]);
        out += "\n";
    }
    if (!at) {
        out += replacement + "\n";
    }
    // A file whose last line had no line end keeps none.
    if (at && !text.empty() && !text.ends_with('\n')) {
        out.pop_back();
    }
    return out;
}

std::string save_settings(const std::filesystem::path& given,
                          const std::vector<std::pair<std::string, std::string>>& changes) {
    std::error_code ec;
    // A linked settings file is written where the link points, and stays linked.
    std::filesystem::path path = given;
    if (std::filesystem::is_symlink(given, ec)) {
        path = std::filesystem::weakly_canonical(given, ec);
        if (ec) {
            return "cannot follow the settings file link " + path_utf8(given) + ": " + ec.message();
        }
    }
    std::string text;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (!in) {
            return "cannot read the settings file " + path_utf8(path);
        }
        text = read.str();
    } else {
        text = settings_template();
    }
    for (const auto& [key, value] : changes) {
        text = set_setting(text, key, value);
    }
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return "cannot make the folder " + path_utf8(path.parent_path()) + ": " + ec.message();
        }
    }
    // Written beside it and moved over it, so a failed write leaves the old
    // file whole.
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return "cannot write the settings file " + path_utf8(path);
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot write the settings file " + path_utf8(path);
    }
    return {};
}

std::optional<std::filesystem::path>
default_settings_path(const std::function<const char*(const char*)>& env) {
    if (const std::optional<SystemUserFolders> system = system_user_folders()) {
        return system->settings / "towngame" / "towngame.ini";
    }
    const std::optional<std::filesystem::path> config = xdg_config_home(env);
    if (!config) {
        return std::nullopt;
    }
    return *config / "towngame" / "towngame.ini";
}
