// The standard descriptors kept taken, so that no file of the game's gets
// one of their numbers.
#include "platform/output_files.h"

#include <cerrno>
#include <fcntl.h>

void reserve_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // The lowest free number: this one.
            ::open("/dev/null", O_RDONLY);
        }
    }
}
