// DPI awareness and the monitor's scale through calls that older Windows
// may not have.
#include "backend/win32/dpi_awareness.h"

namespace {

// A function of a system DLL, or null where this Windows has none.
template <class Function> Function system_function(const wchar_t* dll, const char* name) {
    HMODULE module = GetModuleHandleW(dll);
    if (module == nullptr) {
        module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    // GetProcAddress gives every function as one pointer type.
    return module != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
// shcore's GetDpiForMonitor, MDT_EFFECTIVE_DPI (0): Windows 8.1 and newer.
using MonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

} // namespace

void become_dpi_aware() {
    if (const auto set =
            system_function<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        // Refused where the manifest has set it already, or before 1703's
        // second version: then the first.
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == 0) {
            set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        }
        return;
    }
    SetProcessDPIAware();
}

int monitor_scale_percent(POINT place) {
    UINT dpi_x = 0;
    UINT dpi_y = 0;
    if (const auto get = system_function<MonitorDpi>(L"shcore.dll", "GetDpiForMonitor");
        get == nullptr ||
        get(MonitorFromPoint(place, MONITOR_DEFAULTTOPRIMARY), 0, &dpi_x, &dpi_y) != S_OK) {
        const HDC screen = GetDC(nullptr);
        dpi_x = screen != nullptr ? static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX)) : 96;
        if (screen != nullptr) {
            ReleaseDC(nullptr, screen);
        }
    }
    return dpi_x > 0 ? static_cast<int>(dpi_x * 100 / 96) : 100;
}
