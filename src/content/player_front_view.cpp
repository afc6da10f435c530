// The player1 slot 0 picture stored with the form: the figure standing, seen
// from the front. Written by towngame_artgen (tools/artgen) from the same
// figure as the stand pictures; regenerate it there instead of editing it.
#include "content/player_front_view.h"

#include "base/letter_picture.h"

#include <array>
#include <string_view>

namespace {

// The picture's colours and its rows of letters (base/letter_picture.h),
// one row a line, as the picture looks.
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

// Each string is one row of 40 letters, top row first. The letters run from A to T, twenty in all,
// as many as Colours has entries, so a new letter needs a new colour there. A dot marks the places
// around the figure. The first six rows and the last three are dots throughout; the figure fills
// rows 6 to 56 and, at its widest, columns 8 to 31. Row 6, for example, is 15 dots, 10 times A and
// 15 dots. Every row of the figure begins and ends with A, which closes its outline.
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

} // namespace

// Builds the picture anew from the two tables at each call and keeps nothing between calls. The
// tables are compile-time constants, so there is no file to find or read and no order of start-up
// to respect.
PixelBuffer player_front_view() {
    // The width and height are written out here and must agree with the tables: 40 letters in each
    // string, 60 strings. The compiler refuses a 61st row, but a row left out would only leave an
    // empty string at the end of the array, so count the rows after a change.
    return letter_picture(40, 60, Rows, Colours);
}
