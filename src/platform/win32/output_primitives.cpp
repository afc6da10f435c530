// The output files' system calls through the Windows API: files shared for
// reading while written, temporary names of the process id and a count
// replaced into place with MoveFileExW, files told apart by volume serial
// number and file index (Windows has no inode numbers), a rewrite's lock a
// named mutex, and final names without the system's long-name prefix.
#include "platform/output_primitives.h"

#include "platform/bounded_file.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/missing_drive.h"
#include "platform/win32/windows_text.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

namespace fs = std::filesystem;

namespace {

// The handle kept as the number that SystemFile and SaveLock hold.
HANDLE as_handle(std::intptr_t native) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<HANDLE>(native);
}

HANDLE handle_of(const SystemFile& file) {
    return as_handle(file.native());
}

SystemFile owned(HANDLE h) {
    return {reinterpret_cast<std::intptr_t>(h), true};
}

int last_error() {
    return static_cast<int>(GetLastError());
}

// A handle that only asks after the file; a folder opens too.
FileHandle look_at(const fs::path& path) {
    return FileHandle(CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A file on a disk that is not a folder: not NUL, a console or a pipe.
bool is_ordinary_handle(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HANDLE open_handle(const fs::path& path, DWORD disposition) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

bool SystemFile::is_ordinary() const {
    return is_ordinary_handle(handle_of(*this));
}

int SystemFile::write(std::string_view data) {
    while (!data.empty()) {
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD n = 0;
        if (WriteFile(handle_of(*this), data.data(), part, &n, nullptr) == 0) {
            return last_error();
        }
        data.remove_prefix(n);
    }
    return 0;
}

int SystemFile::end_here() {
    return SetEndOfFile(handle_of(*this)) != 0 ? 0 : last_error();
}

int SystemFile::close() noexcept {
    const bool mine = std::exchange(owned_, false);
    const HANDLE h = as_handle(std::exchange(native_, -1));
    return mine && h != INVALID_HANDLE_VALUE && CloseHandle(h) == 0 ? last_error() : 0;
}

FileKind file_kind(const fs::path& path) {
    const FileHandle h = look_at(path);
    if (!h.valid()) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? FileKind::Missing
                                                                      : FileKind::Other;
    }
    return is_ordinary_handle(h.get()) ? FileKind::Ordinary : FileKind::Other;
}

OrdinaryFile ordinary_file(const fs::path& path) {
    OrdinaryFile file;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    file.read_only =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    const FileHandle h = look_at(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (h.valid() && GetFileInformationByHandle(h.get(), &info) != 0) {
        file.links = info.nNumberOfLinks;
    }
    return file;
}

OpenedFile open_for_writing(const fs::path& path, Opening how) {
    const HANDLE h = open_handle(path, how == Opening::Create ? CREATE_ALWAYS : OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        return {{}, static_cast<int>(missing_drive_or(path, GetLastError()))};
    }
    return {owned(h), 0};
}

OpenedFile standard_output() {
    // What the game wrote through std::cout goes first.
    std::fflush(stdout);
    const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    if (h == nullptr) {
        return {{}, ERROR_INVALID_HANDLE};
    }
    if (h == INVALID_HANDLE_VALUE) {
        return {{}, last_error()};
    }
    return {SystemFile(reinterpret_cast<std::intptr_t>(h), false), 0};
}

// Windows files have no mode to take over.
TemporaryFile create_temporary(const fs::path& path, std::optional<std::uint32_t> /*mode*/) {
    static std::atomic<unsigned> count{0};
    int error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const std::wstring name = L"." + path.filename().wstring() + L".towngame-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(count++);
        fs::path candidate = path.parent_path() / name;
        const HANDLE h = open_handle(candidate, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE) {
            return {owned(h), std::move(candidate), 0};
        }
        error = last_error();
    }
    return {{}, {}, static_cast<int>(missing_drive_or(path, static_cast<DWORD>(error)))};
}

int put_in_place(SystemFile file, const fs::path& temporary, const fs::path& path) {
    if (const int error = file.close(); error != 0) {
        return error;
    }
    return MoveFileExW(temporary.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : last_error();
}

void remove_file(const fs::path& path) {
    DeleteFileW(path.c_str());
}

std::string open_failure_reason(const fs::path& /*path*/, int error) {
    return os_error_text(error);
}

const int UnsaidWriteError = ERROR_WRITE_FAULT;

std::optional<FileIdentity> identity_of(const fs::path& path) {
    const FileHandle h = look_at(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h.valid() || GetFileType(h.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(h.get(), &info) == 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

fs::path as_compared(const fs::path& canonical) {
    std::wstring text = canonical.wstring();
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return {text};
}

const bool CaseSensitiveNames = false;

std::string reserved_device(const fs::path& path) {
    for (const fs::path& part : path.relative_path()) {
        // The system ignores what follows a dot or colon, and spaces before it.
        std::wstring name = part.wstring();
        name.resize(std::min(name.find_first_of(L".:"), name.size()));
        while (!name.empty() && name.back() == L' ') {
            name.pop_back();
        }
        CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
        const bool numbered = name.size() == 4 &&
                              (name.starts_with(L"COM") || name.starts_with(L"LPT")) &&
                              ((name[3] >= L'1' && name[3] <= L'9') || name[3] == L'\u00b9' ||
                               name[3] == L'\u00b2' || name[3] == L'\u00b3');
        if (numbered || name == L"CON" || name == L"PRN" || name == L"AUX") {
            return wide_to_utf8(name);
        }
    }
    return {};
}

FinalPath final_path(const fs::path& path) {
    const FileHandle h = look_at(path);
    if (!h.valid()) {
        return {path, 0};
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()),
                                        FILE_NAME_NORMALIZED);
    if (n >= name.size()) {
        name.resize(n);
        n = GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()),
                                      FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= name.size()) {
        return {path, 0};
    }
    name.resize(n);
    // Without the system's prefix for long names, which no message should
    // show, where the name is short enough to work without it.
    if (name.starts_with(L"\\\\?\\UNC\\") && name.size() - 6 < MAX_PATH) {
        return {fs::path(L"\\\\" + name.substr(8)), 0};
    }
    if (name.starts_with(L"\\\\?\\") && name.size() - 4 < MAX_PATH) {
        return {fs::path(name.substr(4)), 0};
    }
    return {fs::path(name), 0};
}

// A mutex named after the file's upper-case path: a mutex name may hold no
// backslash, so the path's hash names it.
SaveLock::SaveLock(const fs::path& file, std::chrono::milliseconds patience) {
    std::error_code ec;
    std::wstring key = fs::absolute(file, ec).wstring();
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    const std::wstring name =
        L"Local\\towngame-save-" + std::to_wstring(std::hash<std::wstring>{}(key));
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    native_ = reinterpret_cast<std::intptr_t>(mutex);
    // An abandoned mutex (its holder died) is this program's now.
    if (mutex != nullptr &&
        WaitForSingleObject(mutex, static_cast<DWORD>(patience.count())) == WAIT_TIMEOUT) {
        busy_ = true;
        CloseHandle(mutex);
        native_ = 0;
    }
}

SaveLock::~SaveLock() {
    if (native_ != 0) {
        const HANDLE mutex = as_handle(native_);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
}
