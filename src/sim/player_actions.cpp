// Jump and punch: start from the held keys, advance the shared ActionFrame.
#include "sim/player_actions.h"

#include "base/wrap.h"
#include "state/game_codes.h"

void action_start(GameState& s) {
    if (s.HeldJump) {
        s.Jumping = true;
    }
    if (s.HeldPunch) {
        s.Punching = true;
    }
}

void jump_advance(GameState& s) {
    if (!s.Jumping) {
        return;
    }
    // The jump's take-off brings the speed ramp to full speed.
    if (s.ActionFrame == 1) {
        s.RunTicks = 10;
    }
    s.AnimMode = AnimJump;
    s.ActionFrame = wrap::add(s.ActionFrame, 1);
    // Hang at the top while A is held, until the ramp count reaches 15.
    if (s.HeldJump && s.RunTicks < 15 && s.ActionFrame == 4) {
        s.ActionFrame = 3;
    }
    if (s.ActionFrame >= 7) {
        s.Jumping = false;
        s.ActionFrame = 0;
    }
}

void punch_advance(GameState& s) {
    if (!s.Punching) {
        return;
    }
    s.AnimMode = AnimPunch;
    s.ActionFrame = wrap::add(s.ActionFrame, 1);
    if (s.ActionFrame >= 6) {
        s.Punching = false;
        s.ActionFrame = 0;
    }
}
