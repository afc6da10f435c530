// Game paths to file-system paths, case-blind component matching, and
// whole-file reads.
#include "platform/file_lookup.h"

#include "base/cp1252.h"
#include "platform/utf8_path.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Resolves game paths against the disk in two stages: find_game_file first tries the whole path as
// spelt, then walks it one component at a time through find_component, which falls back to
// comparing upper-case spellings. That comparison scans the folder anew, unless a FolderListings
// object is alive on this thread; active_listings then points to it and its cached names answer
// instead. GameFile puts either this lookup or a ready path behind one interface, and
// read_whole_file works on the resulting path.
thread_local FolderListings* active_listings = nullptr;

// The upper-case Windows-1252 spelling of an on-disk UTF-8 name; nothing for
// names with characters outside the code page, which never match.
std::optional<std::string> upper_spelling(const std::string& disk_name) {
    const std::string disk_cp1252 = utf8_to_cp1252(disk_name);
    // The conversion may lose characters, so only a name that survives the round trip unchanged is
    // trusted to have a spelling in the code page.
    if (cp1252_to_utf8(disk_cp1252) != disk_name) {
        return std::nullopt;
    }
    return cp1252_upper(disk_cp1252);
}

std::optional<std::filesystem::path> find_component(const std::filesystem::path& folder,
                                                    std::string_view component) {
    std::error_code ec;
    const std::filesystem::path exact = folder / utf8_path(cp1252_to_utf8(component));
    // With ec passed, a failed check does not throw; it counts as no exact match and the search
    // goes on.
    if (std::filesystem::exists(exact, ec)) {
        return exact;
    }
    const std::string wanted = cp1252_upper(component);
    std::optional<std::string> best;
    if (active_listings != nullptr) {
        best = active_listings->match(folder, wanted);
    } else {
        // An empty folder means the current directory, which the iterator can only open as ".";
        // the result is still joined to the empty folder, so it stays a plain relative path.
        std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            std::string name = path_utf8(it->path().filename());
            // Directory order is unspecified, so the smallest name is kept to make the choice
            // repeatable: for "PICS" with both "pics" and "Pics" on disk, "Pics" wins because 'P'
            // sorts before 'p'.
            if (upper_spelling(name) == wanted && (!best || name < *best)) {
                best = std::move(name);
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return folder / utf8_path(*best);
}

// The folder and file names of a game path, split at either slash.
std::vector<std::string_view> path_components(std::string_view game_path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= game_path.size()) {
        std::size_t end = game_path.find_first_of("\\/", start);
        if (end == std::string_view::npos) {
            end = game_path.size();
        }
        // Empty pieces are skipped, so leading, doubled and trailing slashes add nothing: "a\\b/"
        // gives "a" and "b".
        if (end > start) {
            components.push_back(game_path.substr(start, end - start));
        }
        start = end + 1;
    }
    return components;
}

std::filesystem::path exact_path(const std::filesystem::path& base,
                                 const std::vector<std::string_view>& components) {
    std::filesystem::path exact = base;
    for (std::string_view component : components) {
        exact /= utf8_path(cp1252_to_utf8(component));
    }
    return exact;
}

} // namespace

std::filesystem::path exact_game_path(std::string_view game_path,
                                      const std::filesystem::path& base) {
    return exact_path(base, path_components(game_path));
}

std::optional<std::filesystem::path> find_game_file(std::string_view game_path,
                                                    const std::filesystem::path& base) {
    const std::vector<std::string_view> components = path_components(game_path);
    // Without this, an empty path or one made of slashes alone would resolve to the base itself.
    if (components.empty()) {
        return std::nullopt;
    }
    // Every component under its exact name: one look at the whole path, the
    // usual case, spares a look per folder.
    const std::filesystem::path exact = exact_path(base, components);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) {
        return exact;
    }
    std::filesystem::path current = base;
    for (std::string_view component : components) {
        // Each component settles on one match before the next is tried; there is no stepping back
        // to another folder that differs only in case.
        std::optional<std::filesystem::path> next = find_component(current, component);
        if (!next) {
            return std::nullopt;
        }
        current = std::move(*next);
    }
    return current;
}

GameFile GameFile::given(std::filesystem::path path) {
    // The constructors take game paths only, so an empty one serves here; find() and name() look
    // at given_ first and never reach it.
    GameFile file("");
    file.given_ = std::move(path);
    return file;
}

std::optional<std::filesystem::path> GameFile::find() const {
    if (given_) {
        // Returned without looking at the disk, so a missing file shows up only when the caller
        // opens it.
        return *given_;
    }
    return find_game_file(game_path_);
}

std::string GameFile::name() const {
    return given_ ? path_utf8(*given_) : cp1252_to_utf8(game_path_);
}

// Remembers the listing active before this one, so that objects can nest; they must be destroyed
// in reverse order, on the thread that made them.
FolderListings::FolderListings() : outer_(active_listings) {
    active_listings = this;
}

FolderListings::~FolderListings() {
    active_listings = outer_;
}

std::optional<std::string> FolderListings::match(const std::filesystem::path& folder,
                                                 const std::string& upper_name) {
    // The entry is made before the folder is read, so a folder that cannot be opened stays as an
    // empty listing and is not tried again.
    auto [listing, fresh] = folders_.try_emplace(folder);
    if (fresh) {
        std::error_code ec;
        std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            std::string name = path_utf8(it->path().filename());
            if (std::optional<std::string> upper = upper_spelling(name)) {
                // The name is passed as a copy because it is still needed below when the spelling
                // is already present; the smaller name then replaces the kept one, the same choice
                // find_component makes without a cache.
                auto [kept, inserted] = listing->second.try_emplace(std::move(*upper), name);
                if (!inserted && name < kept->second) {
                    kept->second = std::move(name);
                }
            }
        }
    }
    const auto found = listing->second.find(upper_name);
    if (found == listing->second.end()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

// The C library's open on the path's own characters: wide on Windows.
std::FILE* open_for_reading(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(open_for_reading(path),
                                                               &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        content.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; this check tells them apart, so
    // a partly read file is not returned as complete.
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return content;
}
