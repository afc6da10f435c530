// A stream buffer that keeps the whole lines written through it, for a
// program whose standard error nobody reads: they can be shown to the user
// some other way. What it is given also goes on to another buffer, when it
// has one.
#pragma once

#include "base/byte_sink.h"

#include <string>
#include <vector>

class LineKeeper : public ByteSink {
  public:
    // `onward` (none when null) gets every byte as it comes.
    explicit LineKeeper(std::streambuf* onward = nullptr) : onward_(onward) {}

    // The lines ended since the last call, without their line ends ("\n",
    // "\r\n"), taken; a line still being written stays.
    std::vector<std::string> take_lines();

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    std::streambuf* onward_;
    std::string partial_;
    std::vector<std::string> lines_;
};
