// On Linux the player's folders are the XDG ones, which the app reads.
#include "platform/user_folders.h"

std::optional<SystemUserFolders> system_user_folders() {
    return std::nullopt;
}
