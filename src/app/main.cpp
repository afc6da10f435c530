// towngame: program entry. Parses the command line and runs the game in its
// window, or headless for tests and tools.
#include "app/command_line.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/window_loop.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "towngame: " << parsed.error << '\n' << usage_text();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << usage_text();
        return 0;
    }
    if (o.version) {
        std::cout << "towngame " << TOWNGAME_VERSION << '\n';
        return 0;
    }
    std::vector<InputEvent> events;
    if (!o.input.empty()) {
        try {
            events = read_input_file(o.input);
        } catch (const InputFileError& e) {
            std::cerr << "towngame: " << e.what() << '\n';
            return 2;
        }
    }
    if (!o.data_dir.empty()) {
        std::error_code ec;
        std::filesystem::current_path(o.data_dir, ec);
        if (ec) {
            std::cerr << "towngame: cannot change to the data folder " << o.data_dir << ": "
                      << ec.message() << '\n';
            return 2;
        }
    }
    try {
        if (o.headless) {
            std::ofstream file;
            std::ostream* dump = nullptr;
            if (o.dump_state == "-") {
                dump = &std::cout;
            } else if (!o.dump_state.empty()) {
                file.open(o.dump_state, std::ios::binary);
                if (!file) {
                    std::cerr << "towngame: cannot write the state file " << o.dump_state << '\n';
                    return 2;
                }
                dump = &file;
            }
            return run_headless(o, events, dump, std::cerr);
        }
        return run_window(o, events);
    } catch (const std::exception& e) {
        std::cerr << "towngame: " << e.what() << '\n';
        return 1;
    }
}
