// What a bounded read's outcome says in a message, the same on every system
// but for the system's own words for its error.
#include "platform/bounded_file.h"

#include <string>

FileRead FileRead::failed(Outcome outcome, int os_error) {
    FileRead r;
    r.outcome = outcome;
    r.os_error = os_error;
    return r;
}

FileRead FileRead::too_large(std::uintmax_t cap) {
    FileRead r = failed(Outcome::TooLarge);
    r.cap = cap;
    return r;
}

std::string FileRead::reason() const {
    switch (outcome) {
    case Outcome::Read:
        return "read";
    case Outcome::Folder:
        return "a folder, not a file";
    case Outcome::NotAFile:
        return "not an ordinary file";
    case Outcome::TooLarge:
        return cap > 0 && cap % (1u << 20) == 0
                   ? "larger than " + std::to_string(cap >> 20) + " MiB"
                   : "larger than " + std::to_string(cap) + " bytes";
    case Outcome::Missing:
    case Outcome::Unopenable:
    case Outcome::ReadFailed:
        break;
    }
    return os_error_text(os_error);
}
