// Reading a text file's first line through a bounded read that stops at the
// line's end.
#include "engine/text_file.h"

#include "base/message_text.h"
#include "base/platform_error.h"
#include "platform/bounded_file.h"
#include "platform/file_lookup.h"

std::string read_first_line(const GameFile& game_file) {
    const std::optional<std::filesystem::path> found = game_file.find();
    if (!found) {
        throw PlatformError("Datei nicht gefunden");
    }
    FileRead file = read_bounded_file(*found, ReadLimits{MaxFirstLineBytes, {"\r\x1a", 2}});
    const std::string name = "Datei " + path_for_message(game_file.name());
    switch (file.outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::Missing:
        // Gone since the lookup, or a link to nothing: still a missing file.
        throw PlatformError("Datei nicht gefunden");
    case FileRead::Outcome::Unopenable:
        throw PlatformError(name + " kann nicht geöffnet werden");
    case FileRead::Outcome::NotAFile:
        throw PlatformError(name + " kann nicht gelesen werden (keine gewöhnliche Datei)");
    case FileRead::Outcome::TooLarge:
        throw PlatformError(name + " kann nicht gelesen werden (erste Zeile länger als " +
                            std::to_string(MaxFirstLineBytes >> 20) + " MiB)");
    case FileRead::Outcome::Folder:
    case FileRead::Outcome::ReadFailed:
        throw PlatformError(name + " kann nicht gelesen werden");
    }
    std::string& line = file.bytes;
    line.resize(std::min(line.size(), line.find_first_of(std::string_view("\r\x1a", 2))));
    return line;
}
