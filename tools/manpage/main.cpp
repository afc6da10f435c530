// towngame_manpage FILE: writes the towngame(6) manual page to FILE.
#include "man_page.h"
#include "platform/output_files.h"

#include <exception>
#include <iostream>

// Builds the whole page in memory before writing it to the named file, and exits with 2 for a
// wrong argument count or 1 when an exception is caught.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: towngame_manpage FILE (the manual page to write)\n";
        return 2;
    }
    try {
        write_whole_file(argv[1], man_page(), "manual page");
    } catch (const std::exception& e) {
        std::cerr << "towngame_manpage: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
