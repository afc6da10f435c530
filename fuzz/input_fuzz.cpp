// Any bytes as a replay input file: parsing either names the bad line or
// gives events in tick order that format and parse back to themselves.
#include "session/input_script.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<InputEvent> events;
    try {
        events = parse_input(in, "fuzz.txt");
    } catch (const InputFileError& e) {
        if (std::string(e.what()).find("fuzz.txt") == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    std::string text;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].tick < 0 || (i > 0 && events[i].tick < events[i - 1].tick)) {
            std::abort();
        }
        text += format_input_event(events[i]) + "\n";
    }
    std::istringstream again(text);
    if (parse_input(again, "again.txt") != events) {
        std::abort();
    }
    return 0;
}
