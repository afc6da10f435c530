// The sprite catalogue, derived from the families the picture files form:
// numbered series, the named glyph files, the letters and the player's
// direction and frame series.
#include "content/sprite_catalogue.h"

#include "engine/bmp_loader.h"

#include <array>
#include <stdexcept>

namespace {

// Lists which picture file belongs in which slot of which image list, then loads the pictures by
// that list. One add function for each image list fills a CatalogueBuilder, build_catalogue runs
// the four in turn, and sprite_catalogue keeps the result. load_sprite_catalogue walks the
// entries, finds the form's list by name and puts each file into its slot.
class CatalogueBuilder {
  public:
    void add(const char* list, int slot, const std::string& path) {
        entries_.push_back({list, slot, path});
    }
    // `count` files prefix n suffix for n = first_n, first_n + 1, ...,
    // into consecutive slots from first_slot.
    void series(const char* list, int first_slot, int count, const std::string& prefix, int first_n,
                const std::string& suffix = ".bmp") {
        for (int i = 0; i < count; ++i) {
            add(list, first_slot + i, prefix + std::to_string(first_n + i) + suffix);
        }
    }
    // Moves the entries out, so this is the last call on a builder.
    std::vector<CatalogueEntry> take() { return std::move(entries_); }

  private:
    std::vector<CatalogueEntry> entries_;
};

void add_enemy(CatalogueBuilder& b) {
    // Files enemy1 to enemy6 go to slots 1 to 6; slot 0 gets no entry.
    b.series("Enemy", 1, 6, "pics\\enemy\\bobba\\enemy", 1);
    b.add("Enemy", 7, "pics\\enemy\\enemy2.bmp");
}

void add_gfx(CatalogueBuilder& b) {
    const std::string dialog = "pics\\gfx\\dialog\\";
    b.series("gfx", 0, 14, "pics\\gfx\\Z", 0);
    b.add("gfx", 14, "pics\\gfx\\HUD.bmp");
    b.add("gfx", 15, dialog + "rahmen_oben.bmp");
    b.add("gfx", 16, dialog + "rahmen_mitte.bmp");
    b.add("gfx", 17, dialog + "rahmen_unten.bmp");
    // Glyph files named for their character; the digits come between.
    const std::array<const char*, 18> before_digits = {"!", "#",         "$", "%", "&", "(",
                                                       ")", "apostroph", "-", "[", "]", "^",
                                                       "{", "}",         "~", "+", "=", "\xB0"};
    // The hex escape for ü ends before the h, which is no hex digit; a letter from a to f there
    // would be taken into it.
    const std::array<const char*, 14> after_digits = {
        "Anf\xFChrung", "backslash", "doppelpunkt", "ecklinks", "eckrechts", "frage",  "komma",
        "punkt",        "semikolon", "slash",       "space",    "star",      "strich", "pipe"};
    // From here slots are counted on: the signs take 18 to 35, the digits 36 to 45, the named
    // files 46 to 59, the letters 60 to 117 and sz 118. A name added or moved shifts every slot
    // after it.
    int slot = 18;
    for (const char* name : before_digits) {
        b.add("gfx", slot++, dialog + name + ".bmp");
    }
    b.series("gfx", slot, 10, dialog, 0);
    slot += 10;
    for (const char* name : after_digits) {
        b.add("gfx", slot++, dialog + name + ".bmp");
    }
    // Each letter in two pictures, v = 0 and 1: a to z, then ä, ö, ü.
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        letters += c;
    }
    letters += "\xE4\xF6\xFC";
    for (char letter : letters) {
        // The letter a gives a0.bmp in slot 60 and a1.bmp in 61, b starts at 62.
        b.series("gfx", slot, 2, dialog + letter, 0);
        slot += 2;
    }
    b.add("gfx", slot, dialog + "sz.bmp");
}

void add_wald(CatalogueBuilder& b) {
    const std::string town = "pics\\town\\";
    b.add("wald", WaldShadow, town + "shadow.bmp");
    b.add("wald", WaldGround, town + "ground.bmp");
    b.series("wald", WaldFirstHalfTile, WaldHalfTiles, town + "Halb_", 1);
    b.series("wald", WaldFirstStone, WaldPlainStones, town + "stone", 1);
    b.series("wald", WaldFirstBreakableStone, WaldBreakableStones, town + "stone_br", 1);
    b.series("wald", WaldFirstWall, WaldWalls, town + "brick", 1);
}

void add_player(CatalogueBuilder& b) {
    for (const PlayerFamily& f : PlayerFamilies) {
        const std::string folder = std::string("pics\\velmo\\") + f.name + "\\";
        for (int d = 0; d < 4; ++d) {
            const std::string direction =
                folder + std::to_string(PlayerDirectionDigits[static_cast<std::size_t>(d)]);
            // Each direction takes a run of f.frames slots: with 4 frames from slot 10, d = 2
            // would start at 18. The digit in the file name comes from PlayerDirectionDigits, not
            // from d itself.
            const int first = f.first_slot + d * f.frames;
            // A single picture has no frame number in its name; a series is numbered from _1.
            if (f.frames == 1) {
                b.add("player1", first, direction + ".bmp");
            } else {
                b.series("player1", first, f.frames, direction + "_", 1);
            }
        }
    }
}

std::vector<CatalogueEntry> build_catalogue() {
    CatalogueBuilder b;
    add_enemy(b);
    add_gfx(b);
    add_wald(b);
    add_player(b);
    return b.take();
}

// Names are compared exactly, case included. A miss is a mistake in the catalogue, not in a
// picture file, hence logic_error.
TDXImageList& list_named(const FormImageLists& lists, const std::string& name) {
    for (TDXImageList* list : {&lists.player1, &lists.wald, &lists.gfx, &lists.Enemy}) {
        if (list->name() == name) {
            return *list;
        }
    }
    throw std::logic_error("the sprite catalogue names an image list \"" + name +
                           "\" that the form does not have");
}

} // namespace

const std::vector<CatalogueEntry>& sprite_catalogue() {
    // Built on the first call; the reference stays valid until the program ends.
    static const std::vector<CatalogueEntry> entries = build_catalogue();
    return entries;
}

void set_catalogue_key_colours(TDXImageList& player1) {
    // Goes over every player1 slot, not just those the catalogue fills.
    for (int slot = 0; slot < Player1Slots; ++slot) {
        player1.item(slot).TransparentColor = clWhite;
    }
}

void load_sprite_catalogue(const FormImageLists& lists) {
    // One budget is shared by all the files, so it must be created outside the loop.
    PixelBudget budget(CataloguePixelBudget);
    for (const CatalogueEntry& e : sprite_catalogue()) {
        TPictureCollectionItem& item = list_named(lists, e.list).item(e.slot);
        item.load_picture(load_bmp_file(e.path, budget));
    }
}
