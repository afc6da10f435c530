// Any bytes as the dialogue line file: the line is a prefix of the file with
// no carriage return in it, and the caption is the same text; the level
// checker's findings on it stay on one line.
#include "temp_game_folder.h"

#include "content/dialogue_line.h"
#include "level_tools/level_check.h"

#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_temp_game_folder("towngame-fuzz-dialogue");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_input_file("data/npc.txt", data, size);
    GameState s;
    std::string caption = "Form1";
    load_dialogue_line("data\\npc.txt", s, caption);
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    if (caption != s.DialogText || !file.starts_with(s.DialogText) ||
        s.DialogText.find('\r') != std::string::npos) {
        std::abort();
    }
    for (const Finding& f : check_dialogue_line(s.DialogText)) {
        if (f.message.find('\n') != std::string::npos ||
            f.message.find('\r') != std::string::npos) {
            std::abort();
        }
    }
    // Everything up to the first carriage return, when there is one and no
    // end-of-file byte comes before it, is the line.
    const std::size_t cr = file.find('\r');
    if (cr != std::string_view::npos && file.substr(0, cr).find('\x1a') == std::string_view::npos &&
        s.DialogText.size() != cr) {
        std::abort();
    }
    return 0;
}
