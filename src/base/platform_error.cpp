// Messages of the platform's exceptions.
#include "base/platform_error.h"

// Names the valid slots in the message: a count of 5 reads "0 bis 4".
ListIndexError::ListIndexError(const std::string& list, int slot, int count)
    : PlatformError("Listenindex überschreitet das Maximum (" + std::to_string(slot) +
                    "): " + list + " hat die Einträge 0 bis " + std::to_string(count - 1)) {}
