// TForm1: construction, the start-up steps, and the handlers' wiring.
#include "session/main_form.h"

#include "content/dialogue_line.h"
#include "content/level_file.h"
#include "content/player_front_view.h"
#include "content/sprite_catalogue.h"
#include "platform/file_lookup.h"
#include "render/frame.h"
#include "sim/key_handlers.h"
#include "sim/logic_tick.h"
#include "state/game_codes.h"

#include <exception>

// Takes the form from construction to its timed and key handlers. The constructor binds the four
// image lists to DXDraw1, prepares the player slots and runs FormCreate, which fills the lists and
// the game state. show then initialises the drawing and starts the frame counter. From there the
// key handlers and the logic tick work on the shared GameState, and DXTimer1Timer draws from it.
std::vector<std::string> run_time_game_paths() {
    std::vector<std::string> paths;
    for (const CatalogueEntry& e : sprite_catalogue()) {
        paths.push_back(e.path);
    }
    paths.emplace_back(LevelGamePath);
    paths.emplace_back(DialogueGamePath);
    return paths;
}

TForm1::TForm1(GameState& state, ErrorReport report, ContentFiles files)
    : state_(state), report_(std::move(report)), files_(std::move(files)) {
    for (TDXImageList* list : {&player1, &wald, &gfx, &Enemy}) {
        DXDraw1.bind(*list);
    }
    // As stored with the form: slot 0 holds the front view, the other slots
    // declare black as their key colour until FormCreate sets white.
    player1.item(0).load_picture(player_front_view());
    for (int slot = 1; slot < Player1Slots; ++slot) {
        player1.item(slot).TransparentColor = clBlack;
    }
    wald.item(WaldGround).Transparent = false;
    FormCreate();
}

void TForm1::FormCreate() {
    // Each folder is listed once for names that differ in case.
    const FolderListings listings;
    // An exception skips the steps after it: when load_level_file throws, the health and bar
    // values are already set but the dialogue line is not read. The constructor still completes
    // once report_ returns.
    try {
        set_catalogue_key_colours(player1);
        state_.Facing = FacingRight;
        load_sprite_catalogue(lists());
        state_.Health = 150;
        state_.HealthMax = 200;
        state_.SecondBar = 87;
        state_.SecondBarMax = 123;
        load_level_file(files_.level, state_);
        load_dialogue_line(files_.dialogue, state_, Caption);
    } catch (const std::exception& e) {
        report_(e.what());
    }
}

void TForm1::show(std::int64_t now_us) {
    DXDraw1.initialize();
    DXTimer1.counter.restart(now_us);
}

void TForm1::FormKeyDown(std::uint16_t Key) {
    key_down(state_, Key);
}

void TForm1::FormKeyUp(std::uint16_t Key) {
    key_up(state_, Key);
}

void TForm1::Timer1Timer() {
    run_logic_tick(TickContext{state_, Enemy, Caption});
}

void TForm1::DXTimer1Timer(std::int64_t now_us) {
    DXTimer1.counter.frame(now_us);
    // Compared after this call was counted, so the rate can change while frames are being skipped:
    // a shown rate going from 59 to 60 composes a new frame although the state is the same.
    if (compose_on_change_ && composed_from_ && composed_from_->state == state_ &&
        composed_from_->frame_rate == DXTimer1.FrameRate() &&
        composed_from_->debug_texts == debug_texts_) {
        return;
    }
    std::optional<ComposedFrom> from;
    if (compose_on_change_) {
        // Copied before drawing, so that a state changed during render_frame would differ from
        // this copy and be composed next time.
        from = ComposedFrom{state_, DXTimer1.FrameRate(), debug_texts_};
    }
    // A frame that ends at an error is composed again the next time.
    composed_from_.reset();
    const FormImageLists l = lists();
    render_frame(state_, FrameSources{DXDraw1, l, DXTimer1.FrameRate(),
                                      debug_texts_ ? nullptr : &clean_canvas_});
    // Empty while compose_on_change_ is off, so the first frame after it is switched on is
    // composed.
    composed_from_ = std::move(from);
}

// The handler has finished when this returns, so a lambda may capture locals by reference, as
// dispatch_key does. Only exceptions derived from std::exception are caught.
void TForm1::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        report_(e.what());
    }
}

void TForm1::dispatch_key(bool down, std::uint16_t key) {
    dispatch([&] {
        if (down) {
            FormKeyDown(key);
        } else {
            FormKeyUp(key);
        }
    });
}
