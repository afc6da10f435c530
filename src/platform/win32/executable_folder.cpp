// The running program's folder from its module file name.
#include "platform/executable_folder.h"

#include <windows.h>

#include <string>

std::optional<std::filesystem::path> executable_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            return std::nullopt;
        }
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        // Cut short: try again with room for a long path.
        if (name.size() >= 32768) {
            return std::nullopt;
        }
        name.resize(name.size() * 2);
    }
    const std::filesystem::path program(name);
    if (!program.is_absolute()) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::filesystem::path installed_data_folder(const std::filesystem::path& program_folder) {
    return program_folder;
}
