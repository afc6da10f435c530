// The output files' stream buffer: what is written is gathered and handed
// to the system whole, at every flush or, for an ordinary file, once a
// block is full. After the first failed write it takes nothing more.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

class BlockBuffer : public std::streambuf {
  public:
    // Ordinary files are written in blocks of this size.
    static constexpr std::size_t BlockBytes = 1 << 16;

    // `blocks`: a flush waits for a whole block.
    explicit BlockBuffer(bool blocks) : blocks_(blocks) {}

    // Hands everything buffered to the system; false once a write failed.
    bool drain();

  protected:
    // Writes all of `data`; false when it cannot (the system's reason is
    // the writer's to keep).
    virtual bool write_out(const char* data, std::size_t size) = 0;

    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool blocks_;
    bool failed_ = false;
    std::string pending_;
};
