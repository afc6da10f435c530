// The arguments split from the UTF-16 command line, as the C runtime splits
// the narrow one.
#include "platform/program_arguments.h"

#include "platform/win32/windows_text.h"

#include <windows.h>

#include <shellapi.h>

std::vector<std::string> program_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(wide_to_utf8(wide[i]));
    }
    LocalFree(wide);
    return args;
}
