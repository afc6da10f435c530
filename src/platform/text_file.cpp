// Reading a text file's first line in chunks, so that a line of any length
// costs time in proportion to its length.
#include "platform/text_file.h"

#include "platform/file_lookup.h"
#include "platform/platform_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

std::string read_first_line(const GameFile& game_file) {
    const std::optional<std::filesystem::path> found = game_file.find();
    if (!found) {
        throw PlatformError("Datei nicht gefunden");
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(found->c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        // Gone since the lookup, or a link to nothing: still a missing file.
        if (errno == ENOENT) {
            throw PlatformError("Datei nicht gefunden");
        }
        throw PlatformError("Datei " + game_file.name() + " kann nicht geöffnet werden");
    }
    std::string line;
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        const char* begin = chunk;
        const char* end = begin + got;
        const char* stop = std::find_if(begin, end, [](char ch) { return ch == '\r' || ch == 26; });
        line.append(begin, stop);
        if (stop != end) {
            return line;
        }
        if (got < sizeof chunk) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        throw PlatformError("Datei " + game_file.name() + " kann nicht gelesen werden");
    }
    return line;
}
