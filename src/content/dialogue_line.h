// The dialogue line: the first line of the dialogue file into DialogText
// and the form's caption.
#pragma once

#include "platform/file_lookup.h"
#include "state/game_state.h"

#include <string>

void load_dialogue_line(const GameFile& file, GameState& s, std::string& Caption);
