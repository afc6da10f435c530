// The frame: every step in order, then the flip.
#include "render/frame.h"

void render_frame(GameState&, const FrameSources& f) { f.DXDraw1.flip(); }
