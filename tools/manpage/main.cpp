// towngame_manpage FILE: writes the towngame(6) manual page to FILE.
#include "app/man_page.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: towngame_manpage FILE (the manual page to write)\n";
        return 2;
    }
    const std::string page = man_page();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    out.close();
    if (!out) {
        std::cerr << "towngame_manpage: cannot write the manual page " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
