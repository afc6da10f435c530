// The data-folder search order and its message.
#include "app/data_search.h"

#include "platform/executable_folder.h"
#include "platform/file_lookup.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Works out an ordered list of candidate folders, then probes it for the first one that holds the
// game's files. search_data_folder gathers this process's folders and environment,
// data_search_folders ranks them, and first_data_folder stops at the first match. The list travels
// back with the result, so that data_not_found_line can name every folder tried when there is no
// match.
const char* const GameFolder = "towngame";

void add_once(std::vector<fs::path>& folders, const fs::path& folder) {
    if (folder.empty()) {
        return;
    }
    // Only the text is normalised: "/a/./b" and "/a/b" count as one folder, while a symbolic link
    // and its target stay two. A duplicate keeps its earlier, higher rank.
    const fs::path normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end()) {
        folders.push_back(normal);
    }
}

void add_xdg(std::vector<fs::path>& folders, const std::string& base) {
    const fs::path p(base);
    if (p.is_absolute()) {
        add_once(folders, p / GameFolder);
    }
}

} // namespace

std::vector<fs::path> data_search_folders(const DataSearchPlaces& places,
                                          const EnvironmentLookup& env) {
    std::vector<fs::path> folders;
    add_once(folders, places.current);
    add_once(folders, places.compiled_in);
    if (places.executable_folder) {
        add_once(folders, installed_data_folder(*places.executable_folder));
    }

    const std::optional<std::string> data_home = env("XDG_DATA_HOME");
    // An empty variable counts as unset and brings in the HOME default; a relative one does not,
    // and add_xdg just drops it.
    if (data_home && !data_home->empty()) {
        add_xdg(folders, *data_home);
    } else if (const std::optional<std::string> home = env("HOME"); home && !home->empty()) {
        add_xdg(folders, (fs::path(*home) / ".local" / "share").string());
    }

    std::optional<std::string> data_dirs = env("XDG_DATA_DIRS");
    if (!data_dirs || data_dirs->empty()) {
        data_dirs = "/usr/local/share:/usr/share";
    }
    std::size_t start = 0;
    // For "/a:/b" the start goes 0, 3, 6 and the loop ends past the length of 5. The "<=" lets a
    // trailing colon yield one last empty entry, which add_xdg drops as not absolute.
    while (start <= data_dirs->size()) {
        const std::size_t colon = std::min(data_dirs->find(':', start), data_dirs->size());
        add_xdg(folders, data_dirs->substr(start, colon - start));
        start = colon + 1;
    }
    return folders;
}

bool holds_game_files(const fs::path& folder) {
    std::error_code ec;
    const std::optional<fs::path> pics = find_game_file("pics", folder);
    const std::optional<fs::path> data = find_game_file("data", folder);
    // With `ec` a failed directory check reads as false instead of throwing. A plain file named
    // pics does not count.
    return pics && data && fs::is_directory(*pics, ec) && fs::is_directory(*data, ec);
}

std::optional<fs::path> first_data_folder(const std::vector<fs::path>& folders) {
    for (const fs::path& f : folders) {
        if (holds_game_files(f)) {
            return f;
        }
    }
    return std::nullopt;
}

std::string data_not_found_line(const std::vector<fs::path>& folders) {
    std::string line = "towngame: no folder holds both pics/ and data/; searched";
    const char* separator = " ";
    for (const fs::path& f : folders) {
        line += separator + path_utf8(f);
        separator = ", ";
    }
    return line + "; name the folder with --data-dir DIR\n";
}

DataSearchResult search_data_folder(const fs::path& compiled_in) {
    std::error_code ec;
    DataSearchPlaces places;
    // On failure this gives an empty path, which add_once skips, so the search goes on with the
    // other places.
    places.current = fs::current_path(ec);
    places.compiled_in = compiled_in;
    places.executable_folder = executable_folder();
    const auto env = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    DataSearchResult r;
    r.searched = data_search_folders(places, env);
    r.folder = first_data_folder(r.searched);
    return r;
}
