// Writing recorded key events.
#include "app/replay_recorder.h"

void ReplayRecorder::record(const InputEvent& e) {
    if (out_ != nullptr) {
        *out_ << format_input_event(e) << '\n' << std::flush;
    }
}
