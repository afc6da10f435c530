// Level-format pictures: a one-tile surface, the ground drawn by the frame's
// ground layer, then a stone or an enemy drawn by its slot loop.
#include "level_doc_pictures.h"

#include "catalogue_pictures.h"
#include "content/sprite_catalogue.h"
#include "engine/form_image_lists.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"
#include "session/screenshot_file.h"

#include <cstdio>

namespace artgen {

namespace {

constexpr int Tile = 40;

// The list `name` with the generator's pictures, set up as the form sets
// its items up.
TDXImageList drawn_list(const char* name, int slots) {
    TDXImageList list(name, slots);
    for (const CatalogueEntry& e : sprite_catalogue()) {
        if (e.list == name) {
            list.item(e.slot).load_picture(catalogue_picture(e));
        }
    }
    if (list.name() == "wald") {
        list.item(WaldGround).Transparent = false;
    }
    list.initialize();
    return list;
}

std::string numbered(const char* prefix, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d.png", prefix, n);
    return name;
}

} // namespace

std::vector<DocPicture> level_doc_pictures() {
    const TDXImageList wald = drawn_list("wald", WaldSlots);
    const TDXImageList Enemy = drawn_list("Enemy", EnemySlots);
    std::vector<DocPicture> pictures;
    const auto draw = [&](const char* prefix, int item, GameState s) {
        PixelBuffer p(Tile, Tile);
        draw_ground(s, wald, p);
        draw_slot_objects(s, wald, Enemy, p);
        pictures.push_back({numbered(prefix, item), std::move(p)});
    };
    for (int item = 0; item < WaldSlots; ++item) {
        GameState s;
        s.StoneT[1] = item - stone_item(0);
        draw("wald", item, s);
    }
    // Type 1 at frames 5 to 0 selects items 1 to 6, type 2 at frame 5 item 7.
    for (int item = 1; item <= 7; ++item) {
        GameState s;
        s.EnemyE[1] = 1;
        s.EnemyT[1] = item <= 6 ? 1 : 2;
        s.EnemyFrame = enemy_item(s.EnemyT[1], 0) - item;
        draw("enemy", item, s);
    }
    return pictures;
}

std::filesystem::path level_doc_folder(const std::filesystem::path& root) {
    return root / "docs" / "levels";
}

void write_level_doc_pictures(const std::filesystem::path& root) {
    const std::filesystem::path folder = level_doc_folder(root);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const DocPicture& d : level_doc_pictures()) {
        save_png_file(d.picture, folder / d.name);
    }
}

} // namespace artgen
