// The platform's exceptions: what a library call raises when it fails. The
// message is UTF-8 and is what the standard error box shows.
#pragma once

#include <stdexcept>
#include <string>

class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An image list addressed with a slot outside 0 to its item count less 1.
class ListIndexError : public PlatformError {
  public:
    ListIndexError(const std::string& list, int slot, int count);
};
