// Finding and listing the player's levels folder.
#include "app/levels_folder.h"

#include "app/xdg_folders.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace {

// Turns a levels folder into the sorted, shortened list the menu shows. default_levels_folder asks
// the system for a place first and falls back on the XDG data folder, and its answer, empty or
// not, goes straight into list_levels. A failure while reading becomes text in the shelf's
// problem, beside the files found until then.
bool is_level_name(const std::filesystem::path& file) {
    std::string extension = path_utf8(file.extension());
    // Lowercasing lets "Town.TMJ" through as ".tmj"; the unsigned char parameter keeps negative
    // char values out of std::tolower, which is undefined for them.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array Known = {".ini", ".tmj", ".json", ".tmx"};
    return std::find(Known.begin(), Known.end(), extension) != Known.end();
}

} // namespace

std::optional<std::filesystem::path>
default_levels_folder(const std::function<const char*(const char*)>& env) {
    if (const std::optional<SystemUserFolders> system = system_user_folders()) {
        return system->settings / "towngame" / "levels";
    }
    if (const std::optional<std::filesystem::path> data = xdg_data_home(env)) {
        return *data / "towngame" / "levels";
    }
    return std::nullopt;
}

LevelShelf list_levels(const std::optional<std::filesystem::path>& folder) {
    LevelShelf shelf;
    if (!folder) {
        return shelf;
    }
    shelf.place = path_utf8(*folder);
    std::error_code ec;
    if (!std::filesystem::exists(*folder, ec)) {
        return shelf;
    }
    std::vector<std::filesystem::path> found;
    std::filesystem::directory_iterator it(*folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A code of its own, so an entry whose kind cannot be read is skipped without ending the
        // loop through ec.
        std::error_code kind;
        if (is_level_name(it->path()) && it->is_regular_file(kind)) {
            found.push_back(it->path());
        }
    }
    if (ec) {
        shelf.problem = "cannot read the folder: " + ec.message();
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    // Counted before the cut: 15 files give 3 left out and 12 kept.
    shelf.left_out = found.size() > MostListedLevels ? found.size() - MostListedLevels : 0;
    found.resize(std::min(found.size(), MostListedLevels));
    shelf.files = std::move(found);
    return shelf;
}
