// The dense benchmark level: every object in range and on screen.
#include "dense_level.h"

namespace {

constexpr int Objects = 60;
constexpr int DialogLength = 300;

// Letters, digits, umlauts, sharp s and punctuation, so every glyph family of
// the bitmap font is drawn.
constexpr char DialogSample[] = "Hallo Fremder! Willkommen in der Stadt, \xE4\xF6\xFC\xDF "
                                "(Nr. 42) - pass auf: [Steine] & {Mauern} ~ 100% ";

} // namespace

void make_dense_level(GameState& s) {
    s.PlayerX = 300;
    s.PlayerY = 200;
    s.ScrollX = 0;
    s.ScrollY = 0;
    for (int n = 1; n <= Objects; ++n) {
        const int i = n - 1;
        // Stones on the even tiles of a 10-wide block, walls on the odd ones,
        // together covering most of the 19 by 14 tiles of the screen.
        s.StoneX[n] = (i % 10) * 2;
        s.StoneY[n] = 1 + (i / 10) * 2;
        s.StoneT[n] = 1 + i % 6;
        s.WallX[n] = 1 + (i % 10) * 2;
        s.WallY[n] = 2 + (i / 10) * 2;
        s.WallT[n] = 1 + i % 9;
        s.WallG[n] = 1 + i % 9;
        // Enemies spread over the screen in world pixels, types 1 and 2.
        s.EnemyX[n] = 20 + (i % 12) * 60;
        s.EnemyY[n] = 20 + (i / 12) * 100;
        s.EnemyT[n] = 1 + i % 2;
        s.EnemyE[n] = 5;
        s.EnemyS[n] = 2;
    }
    s.DialogText.clear();
    while (s.DialogText.size() < DialogLength) {
        s.DialogText += DialogSample;
    }
    s.DialogText.resize(DialogLength);
}
