// Plain C++ on the kernel's link to the running program, so that every
// build of the platform layer has it, with or without SDL.
#include "platform/executable_folder.h"

#include <system_error>

std::optional<std::filesystem::path> executable_folder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.is_absolute()) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::filesystem::path installed_data_folder(const std::filesystem::path& program_folder) {
    return program_folder / ".." / "share" / "towngame";
}
