// UTF-16 conversions and system messages through the Windows API.
#include "platform/win32/windows_text.h"

#include <windows.h>

#include <climits>

// Converts text between UTF-8 and UTF-16 and puts system error codes into words. Both conversions
// call the Windows function twice, first without a buffer to learn the length, then to fill a
// string of that size. Empty text, or text longer than the API's int can count, gives an empty
// string. system_reason trims the system's UTF-16 message and passes it through wide_to_utf8.
std::wstring utf8_to_wide(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string wide_to_utf8(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// For the bytes 61 E2 82 the loop skips 82, finds E2 at back = 2 needing 3 bytes, and returns 1.
std::size_t whole_utf8_length(std::string_view utf8) {
    // The last lead byte among the last three bytes, and how many bytes its
    // character takes.
    for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t takes = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return takes > back ? utf8.size() - back : utf8.size();
    }
    // With no lead byte in the last three, a four-byte character is already complete, so nothing
    // is held back.
    return utf8.size();
}

std::string system_reason(unsigned long error) {
    wchar_t* text = nullptr;
    // The system allocates the message and stores its address in `text`, hence the cast; LocalFree
    // releases it.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                   reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L'.' || words.back() == L' ')) {
        words.pop_back();
    }
    if (words.empty()) {
        return "error " + std::to_string(error);
    }
    return wide_to_utf8(words);
}
