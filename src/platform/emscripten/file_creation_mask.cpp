// The browser build's file-creation mask. emscripten starts its processes
// with 0777, under which every file the game creates would get no
// permissions at all: the page could not read back its own screenshots and
// the node runner would leave unreadable files on the host. The usual 022 is
// set before main. Linked into every browser-build program as an object of
// its own, since nothing refers to it.
#include <sys/stat.h>

namespace {

[[maybe_unused]] const mode_t start_mask = ::umask(022);

} // namespace
