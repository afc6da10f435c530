// Text for a Windows console: written as UTF-16 through WriteConsoleW, so
// that a console of any code page shows our UTF-8 text as it is meant.
#pragma once

#include "base/byte_sink.h"

#include <windows.h>

#include <string>

class ConsoleText : public ByteSink {
  public:
    explicit ConsoleText(HANDLE console) : console_(console) {}

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    HANDLE console_;
    // Bytes not yet written: the line being written, and at a flush the
    // start of a character whose last bytes have not come.
    std::string pending_;
};

// Whether `handle` is a console (and not a file, pipe or nothing).
bool is_console(HANDLE handle);
