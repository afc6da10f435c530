// The standard streams kept taken and binary on Windows.
#include "platform/output_files.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

void reserve_standard_descriptors() {
    // A standard stream with nowhere to go reads and writes NUL, so that no
    // file the game opens takes its number. All three are binary: "\n" stays
    // one byte, as the state lines and the PNG on a pipe need.
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) == -1) {
            FILE* stream = fd == 0 ? stdin : fd == 1 ? stdout : stderr;
            if (std::freopen("NUL", fd == 0 ? "rb" : "wb", stream) == nullptr) {
                continue;
            }
        }
        _setmode(fd, _O_BINARY);
    }
}
