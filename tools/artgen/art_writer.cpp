// The art set in catalogue order, then the front view, the icons and the
// level-format pictures.
#include "art_writer.h"

#include "base/platform_error.h"
#include "catalogue_pictures.h"
#include "codec/bmp_writer.h"
#include "content/sprite_catalogue.h"
#include "front_view_source.h"
#include "icon_picture.h"
#include "level_doc_pictures.h"
#include "platform/file_lookup.h"
#include "player_pictures.h"
#include "png_writer.h"

#include <fstream>
#include <string>
#include <vector>

namespace artgen {

namespace {

void make_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw PlatformError("cannot make the folder " + folder.string() + ": " + ec.message());
    }
}

void write_bytes(const std::filesystem::path& path, const char* data, std::size_t size,
                 const std::string& what) {
    make_folder(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        throw PlatformError("cannot write the " + what + " " + path.string());
    }
}

} // namespace

std::filesystem::path front_view_source_path(const std::filesystem::path& root) {
    return root / "src" / "content" / "player_front_view.cpp";
}

std::filesystem::path icon_path(const std::filesystem::path& root, int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return root / "dist" / "icons" / "hicolor" / folder / "apps" /
           "io.github.towngame.TownGame.png";
}

void write_art(const std::filesystem::path& root) {
    for (const CatalogueEntry& e : sprite_catalogue()) {
        const std::filesystem::path file = exact_game_path(e.path, root);
        make_folder(file.parent_path());
        save_bmp(catalogue_picture(e), file);
    }
    const std::string front_view = front_view_source(player_front_picture());
    write_bytes(front_view_source_path(root), front_view.data(), front_view.size(), "source file");
    for (int size : IconSizes) {
        const std::vector<std::uint8_t> png = encode_indexed_png(icon_picture(size));
        write_bytes(icon_path(root, size), reinterpret_cast<const char*>(png.data()), png.size(),
                    "icon");
    }
    write_level_doc_pictures(root);
}

} // namespace artgen
