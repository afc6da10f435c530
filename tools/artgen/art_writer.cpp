// The art set in catalogue order, then the front view.
#include "art_writer.h"

#include "catalogue_pictures.h"
#include "content/sprite_catalogue.h"
#include "front_view_source.h"
#include "platform/bmp_writer.h"
#include "platform/file_lookup.h"
#include "platform/platform_error.h"
#include "player_pictures.h"

#include <fstream>
#include <string>

namespace {

void make_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw PlatformError("cannot make the folder " + folder.string() + ": " + ec.message());
    }
}

void write_text(const std::filesystem::path& path, const std::string& text) {
    make_folder(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        throw PlatformError("cannot write the source file " + path.string());
    }
}

} // namespace

std::filesystem::path front_view_source_path(const std::filesystem::path& root) {
    return root / "src" / "content" / "player_front_view.cpp";
}

void write_art(const std::filesystem::path& root) {
    for (const CatalogueEntry& e : sprite_catalogue()) {
        const std::filesystem::path file = exact_game_path(e.path, root);
        make_folder(file.parent_path());
        save_bmp(catalogue_picture(e), file);
    }
    write_text(front_view_source_path(root), front_view_source(player_front_picture()));
}
