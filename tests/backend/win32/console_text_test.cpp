// Console text: UTF-8 reaches a console of any code page as the characters
// meant, also when a character comes in two writes.
#include "platform/win32/console_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

TEST(ConsoleText, Utf8ShowsAsItsCharactersInACodePage437Console) {
    // A console of the test's own, whatever it was started with.
    FreeConsole();
    if (AllocConsole() == 0) {
        GTEST_SKIP() << "no console could be made here";
    }
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (!is_console(console)) {
        GTEST_SKIP() << "the console made here has no screen (Wine's needs an X display)";
    }
    SetConsoleOutputCP(437);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_NE(GetConsoleScreenBufferInfo(console, &before), 0);
    {
        ConsoleText text(console);
        std::ostream out(&text);
        // "ö" cut between two writes, as a flush may cut it.
        out << "C:\\Bilder J\xC3" << std::flush << "\xB6rg\\fehlt.ini \xE2\x80\x9E" << std::flush
            << "\xE2\x80\x9C\n"
            << std::flush;
    }
    const std::wstring wanted = L"C:\\Bilder J\u00F6rg\\fehlt.ini \u201E\u201C";
    std::wstring shown(wanted.size(), L' ');
    DWORD read = 0;
    const COORD start{0, before.dwCursorPosition.Y};
    ASSERT_NE(ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                          start, &read),
              0);
    EXPECT_EQ(shown, wanted);
    CloseHandle(console);
}

TEST(ConsoleText, AFileIsNoConsole) {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0U);
    ASSERT_NE(GetTempFileNameW(folder, L"tg", 0, name), 0U);
    const HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(is_console(file));
    EXPECT_FALSE(is_console(nullptr));
    CloseHandle(file);
}
