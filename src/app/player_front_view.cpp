// The built-in front view: red hair, blue shirt and orange trousers on white.
#include "app/player_front_view.h"

PixelBuffer player_front_view() {
    PixelBuffer p(40, 60, clWhite);
    p.fill_rect(13, 2, 27, 8, rgb(200, 40, 30));     // hair
    p.fill_rect(14, 8, 26, 20, rgb(240, 190, 150));  // face
    p.fill_rect(16, 12, 18, 14, rgb(20, 20, 20));    // eyes
    p.fill_rect(22, 12, 24, 14, rgb(20, 20, 20));
    p.fill_rect(10, 20, 30, 38, rgb(40, 70, 200));   // shirt
    p.fill_rect(6, 21, 10, 36, rgb(40, 70, 200));    // arms
    p.fill_rect(30, 21, 34, 36, rgb(40, 70, 200));
    p.fill_rect(12, 38, 28, 54, rgb(240, 140, 40));  // trousers
    p.fill_rect(19, 44, 21, 54, rgb(200, 110, 30));
    p.fill_rect(11, 54, 19, 58, rgb(60, 40, 30));    // shoes
    p.fill_rect(21, 54, 29, 58, rgb(60, 40, 30));
    return p;
}
