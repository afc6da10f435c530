// Bounded reads through the opened file's own type and size, so that a
// folder, a device or a pipe swapped in is never read without limit.
#include "platform/bounded_file.h"

#include "platform/bounded_chunks.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/windows_text.h"

// Opens a path and lets the handle's own type decide: a folder is refused, a disk file is measured
// against the cap, and a pipe or character device passes only where the limits allow streams. What
// passes goes to read_in_chunks, which fetches its bytes through a ReadFile callback. System
// errors travel as plain ints and become words here.
std::string os_error_text(int os_error) {
    return system_reason(static_cast<DWORD>(os_error));
}

FileRead read_bounded_file(const std::filesystem::path& path, const ReadLimits& limits) {
    // Backup semantics, so that a folder opens and is seen as one.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD e = GetLastError();
        // Other errors, such as a sharing violation, count as Unopenable; the code is kept either
        // way.
        const bool missing = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
        return FileRead::failed(missing ? FileRead::Outcome::Missing
                                        : FileRead::Outcome::Unopenable,
                                static_cast<int>(e));
    }
    const DWORD type = GetFileType(file.get());
    const bool stream = type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
    // Stays 0 for a stream, which has no size to ask for.
    LARGE_INTEGER size{};
    if (type == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(file.get(), &info) == 0) {
            return FileRead::failed(FileRead::Outcome::ReadFailed,
                                    static_cast<int>(GetLastError()));
        }
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return FileRead::failed(FileRead::Outcome::Folder);
        }
        if (GetFileSizeEx(file.get(), &size) == 0) {
            return FileRead::failed(FileRead::Outcome::ReadFailed,
                                    static_cast<int>(GetLastError()));
        }
    } else if (!(stream && limits.streams_allowed)) {
        return FileRead::failed(FileRead::Outcome::NotAFile);
    }
    // Refuses before reading a byte, but only without stop bytes: with them, a reader may finish
    // long before the file's end. A cap of 100 lets 100 bytes through and refuses 101.
    if (type == FILE_TYPE_DISK && static_cast<std::uintmax_t>(size.QuadPart) > limits.cap &&
        limits.stop_bytes.empty()) {
        return FileRead::too_large(limits.cap);
    }
    return read_in_chunks(limits, [&file](char* into, std::size_t room) {
        DWORD got = 0;
        if (ReadFile(file.get(), into, static_cast<DWORD>(room), &got, nullptr) == 0) {
            const DWORD e = GetLastError();
            // A pipe whose writer is done.
            return e == ERROR_BROKEN_PIPE ? ChunkRead{} : ChunkRead{0, static_cast<int>(e)};
        }
        // At a disk file's end ReadFile succeeds with 0 bytes, so the end arrives as an empty
        // chunk.
        return ChunkRead{got};
    });
}
