// The art set in catalogue order, then the front view, the window's icon,
// the icons and the level-format pictures.
#include "art_writer.h"

#include "base/platform_error.h"
#include "catalogue_pictures.h"
#include "codec/bmp_writer.h"
#include "content/sprite_catalogue.h"
#include "front_view_source.h"
#include "icon_picture.h"
#include "level_doc_pictures.h"
#include "platform/file_lookup.h"
#include "platform/output_files.h"
#include "player_pictures.h"
#include "png_writer.h"

#include <string>

namespace artgen {

namespace {

void make_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw PlatformError("cannot make the folder " + folder.string() + ": " + ec.message());
    }
}

// Makes the file's folder and writes the whole file under a temporary name,
// renamed when complete. `Bytes` is a byte vector or a text.
template <class Bytes>
void write_file(const std::filesystem::path& path, const Bytes& bytes, const std::string& what) {
    make_folder(path.parent_path());
    write_whole_file(path, bytes, what);
}

} // namespace

std::filesystem::path front_view_source_path(const std::filesystem::path& root) {
    return root / "src" / "content" / "player_front_view.cpp";
}

std::filesystem::path window_icon_source_path(const std::filesystem::path& root) {
    return root / "src" / "backend" / "common" / "window_icon.cpp";
}

std::filesystem::path icon_path(const std::filesystem::path& root, int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return root / "dist" / "icons" / "hicolor" / folder / "apps" /
           "io.github.towngame.TownGame.png";
}

void write_art(const std::filesystem::path& root) {
    for (const CatalogueEntry& e : sprite_catalogue()) {
        write_file(exact_game_path(e.path, root), encode_bmp(catalogue_picture(e)), "bitmap file");
    }
    write_file(front_view_source_path(root), front_view_source(player_front_picture()),
               "source file");
    write_file(window_icon_source_path(root), window_icon_source(icon_picture(WindowIconSize)),
               "source file");
    for (int size : IconSizes) {
        write_file(icon_path(root, size), encode_indexed_png(icon_picture(size)), "icon");
    }
    write_level_doc_pictures(root);
}

} // namespace artgen
