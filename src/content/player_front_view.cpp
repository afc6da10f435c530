// The player1 slot 0 picture stored with the form: the figure standing, seen
// from the front. Written by towngame_artgen (tools/artgen) from the same
// figure as the stand pictures; regenerate it there instead of editing it.
#include "content/player_front_view.h"

#include <array>
#include <string_view>

namespace {

// Colour n is drawn where a row has the n-th letter of the alphabet
// (capitals first, then small letters); '.' is white. One row a line, as
// the picture looks.
// clang-format off
constexpr std::array<Color, 20> Colours = {
    0x261A1E,
    0xEC623E,
    0xC83223,
    0xFFE2C4,
    0xF5C8A0,
    0xFAFAF6,
    0x1E182E,
    0x8C1E19,
    0xD69E78,
    0xF2A092,
    0x963C32,
    0x628EF6,
    0x325AD2,
    0x1E3796,
    0xFFBA60,
    0xEB8C2D,
    0xB8641A,
    0x70523C,
    0x4C3224,
    0x322016,
};

constexpr std::array<std::string_view, 60> Rows = {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "...............AAAAAAAAAA...............",
    "..............ABBBBBBBBCCA..............",
    ".............ABBBBBBBCCCCCA.............",
    "............ABBBBBBBCCCCCCCA............",
    "...........ABBBBBBCCCCCCCCCCA...........",
    "..........ABBBBBBCCCCCCCCCCCCA..........",
    "..........ABBBBCCCCCCCCCCCCCCA..........",
    ".........ABBBBCCCCCCCCCCCCCCCCA.........",
    ".........ABBCDECEECEECEECEECCCA.........",
    ".........ABCEEEFGEEEEEEFGEEEHHA.........",
    ".........ACCEEEGGEEEEEEGGEEIHHA.........",
    ".........ACCEEEGGEEEEEEGGEIIHHA.........",
    "..........AEEEEEEEEEEEEEIIIIIA..........",
    "..........AEEJEEEEEEEEEIIIJIIA..........",
    "...........AEEEEEEEKKIIIIIIIA...........",
    "............AEEEEEEEIIIIIIIA............",
    ".............AEEEEIIIIIIIIA.............",
    "..............AAEIIIIIIIAA..............",
    "..........AAAAAALLLLLLLMAAAAAA..........",
    ".........ALMMMLLLLLLLMMMMMLMMMA.........",
    ".........AMMMMLLLLLLMMMMMMMMMMA.........",
    "........ALMMMMNLLLLMMMMMMLMMMMNA........",
    "........ALMMMMLLLLMMMMMMMMMMMMNA........",
    "........ALMMMMLLMMMMMMMMMMMMMMNA........",
    "........ALMMMMLMMMMMMMMMMMMMMMMA........",
    "........AMMMMMMMMMMMMMMMMMMMMMMA........",
    "........AMMMMNMMMMMMMMMMMMMMMMMA........",
    "........AMMMMNMMMMMMMMMMMNMMMMNA........",
    "........ADMMNMMMMMMMMMMMNNNMMNIA........",
    "........ADDDEMMMMMMMMMMNNNNEDDEA........",
    "........ADEEEMMMMMMMMMNNNNNDEEEA........",
    "........AEEEEMMMMMMMNNNNNNNEEEEA........",
    "........AEEEIMMMMMMNNNNNNNNEEEIA........",
    ".........AIIAAMMMMNNNNNNNNAAIIA.........",
    "..........AAAOOPMNNNNNNNPPPAAA..........",
    "............APPPPPPPPPPPQQQA............",
    ".............APPPPPPPQQQQQA.............",
    ".............AOPPPQQQQQQQQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............AOPPPPQOPPPPQA.............",
    ".............ARRRSSSRRRSSSA.............",
    ".............ARSSSSSRSSSSSA.............",
    ".............ASSSSSTSSSSSTA.............",
    ".............ASSSTTTSSSTTTA.............",
    "..............AAAAAAAAAAAA..............",
    "........................................",
    "........................................",
    "........................................",
};
// clang-format on

std::size_t colour_number(char letter) {
    return static_cast<std::size_t>(letter <= 'Z' ? letter - 'A' : letter - 'a' + 26);
}

} // namespace

PixelBuffer player_front_view() {
    PixelBuffer p(40, 60, clWhite);
    for (std::size_t y = 0; y < Rows.size(); ++y) {
        for (std::size_t x = 0; x < Rows[y].size(); ++x) {
            const char letter = Rows[y][x];
            if (letter != '.') {
                p.set_pixel(static_cast<int>(x), static_cast<int>(y),
                            Colours[colour_number(letter)]);
            }
        }
    }
    return p;
}
