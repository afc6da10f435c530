// A file dropped on the Win32 window: WM_DROPFILES, as the system's drop
// target posts it, with the drop in this process's memory, comes out of
// the window as the file's path in UTF-8; of several files the first.
// Skips where Wine can make no window (no display).
#include "backend/win32/win32_window.h"
#include "base/platform_error.h"
#include "engine/dxdraw.h"
#include "platform/win32/windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drop of `files` as Explorer's drop target hands it to the window:
// DROPFILES, then each wide path with its end, and one more end.
HDROP drop_of(const std::vector<std::wstring>& files) {
    std::wstring list;
    for (const std::wstring& file : files) {
        list += file;
        list += L'\0';
    }
    list += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

} // namespace

TEST(Win32Drop, TheFirstFileDroppedComesAsItsPath) {
    const std::string caption = "towngame drop test";
    std::unique_ptr<Win32Window> window;
    try {
        window =
            std::make_unique<Win32Window>(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, caption);
    } catch (const PlatformError& e) {
        GTEST_SKIP() << "no window can be made here (no display for Wine?): " << e.what();
    }
    const HWND hwnd = FindWindowW(nullptr, utf8_to_wide(caption).c_str());
    ASSERT_NE(hwnd, nullptr);
    const std::string first = "C:\\levels\\mein Level \xC3\xBC.tmj";
    ASSERT_TRUE(PostMessageW(
        hwnd, WM_DROPFILES,
        reinterpret_cast<WPARAM>(drop_of({utf8_to_wide(first), L"C:\\levels\\second.ini"})), 0));
    const std::optional<WindowEvent> e = window->poll();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, WindowEvent::Kind::DropFile);
    EXPECT_EQ(window->take_dropped(), first);
    EXPECT_FALSE(window->poll().has_value());
}
