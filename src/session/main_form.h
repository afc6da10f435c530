// TForm1: the main form. Owns its seven components in declared order, runs
// FormCreate during construction, and wires the handlers to the game code.
#pragma once

#include "content/content_files.h"
#include "engine/dxdraw.h"
#include "engine/form_image_lists.h"
#include "engine/form_timers.h"
#include "engine/image_list.h"
#include "state/game_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every file start-up reads, as the game writes their paths.
std::vector<std::string> run_time_game_paths();

class TForm1 {
  public:
    // Receives the message of every failure a handler raised.
    using ErrorReport = std::function<void(const std::string& message_utf8)>;

    // Constructs the components and, still inside, runs FormCreate; a failing
    // start-up step is reported through `report` and start-up goes on.
    // FormCreate reads the level and dialogue line from `files`.
    TForm1(GameState& state, ErrorReport report, ContentFiles files = {});

    TTimer Timer1;
    TDXDraw DXDraw1;
    TDXTimer DXTimer1;
    TDXImageList player1{"player1", Player1Slots};
    TDXImageList wald{"wald", WaldSlots};
    TDXImageList gfx{"gfx", GfxSlots};
    TDXImageList Enemy{"Enemy", EnemySlots};

    // Windows-1252 bytes; the window shows it as UTF-8.
    std::string Caption = "Form1";

    // The form's first showing: DirectDraw and the drawable pictures are set
    // up. `now_us` starts the frame-rate measurement.
    void show(std::int64_t now_us);

    void FormCreate();
    void FormKeyDown(std::uint16_t Key);
    void FormKeyUp(std::uint16_t Key);
    void Timer1Timer();
    // One frame at `now_us` on the frame timer's clock.
    void DXTimer1Timer(std::int64_t now_us);

    // Runs one event handler as the application does: an exception ends the
    // handler and is reported; the program goes on.
    void dispatch(const std::function<void()>& handler);
    // A key event through dispatch: FormKeyDown when `down`, else FormKeyUp.
    void dispatch_key(bool down, std::uint16_t key);

    // Off: the window is shown each frame without the frame rate and the
    // debug lines (clean_picture()); the back surface keeps them.
    void set_debug_texts(bool on) { debug_texts_ = on; }
    bool debug_texts() const { return debug_texts_; }
    // The last frame without its debug lines; none while they are on.
    const PixelBuffer* clean_picture() const { return debug_texts_ ? nullptr : &clean_; }

    // On: DXTimer1Timer counts every frame but composes one only when what
    // it shows can differ from the last one composed (the state, the frame
    // rate shown, the debug lines), leaving the same picture flipped; for
    // the page, where composing every animation frame is most of its idle
    // work. Off by default.
    void set_compose_on_change(bool on) { compose_on_change_ = on; }

    GameState& state() { return state_; }
    FormImageLists lists() { return {player1, wald, gfx, Enemy}; }

  private:
    GameState& state_;
    ErrorReport report_;
    ContentFiles files_;
    bool debug_texts_ = true;
    PixelBuffer clean_;
    TDirectDrawSurfaceCanvas clean_canvas_{clean_};
    // What the last frame composed whole was made from.
    struct ComposedFrom {
        GameState state;
        std::int32_t frame_rate;
        bool debug_texts;
    };
    bool compose_on_change_ = false;
    std::optional<ComposedFrom> composed_from_;
};
