// Records the key events of a played session as input-file lines, each
// written through at once so a closed or killed window loses none.
#pragma once

#include "app/input_script.h"

#include <ostream>

class ReplayRecorder {
  public:
    // Nothing is recorded when `out` is null.
    explicit ReplayRecorder(std::ostream* out) : out_(out) {}

    void record(const InputEvent& e);

  private:
    std::ostream* out_;
};
