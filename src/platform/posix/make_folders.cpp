// Folders through the C++ library, whose errors are errno's own words here.
#include "platform/make_folders.h"

#include <system_error>

std::string make_folders(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return ec ? ec.message() : std::string();
}
