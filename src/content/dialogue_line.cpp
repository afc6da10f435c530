// The dialogue line: the dialogue file's first line becomes DialogText and
// the form's caption.
#include "content/dialogue_line.h"

#include "engine/text_file.h"

void load_dialogue_line(const GameFile& file, GameState& s, std::string& Caption) {
    s.DialogText = read_first_line(file);
    Caption = s.DialogText;
}
