// FileWatch on Windows: each file's modification time and size compared
// with those last seen, when asked (the window asks at most four times a
// second).
#include "platform/file_watch.h"

#include "platform/file_stamps.h"

class FileWatch::State {
  public:
    explicit State(const std::vector<std::filesystem::path>& files) : stamps(files) {}
    FileStamps stamps;
};

FileWatch::FileWatch(const std::vector<std::filesystem::path>& files)
    : state_(std::make_unique<State>(files)) {}

FileWatch::~FileWatch() = default;

bool FileWatch::changed() {
    return state_->stamps.changed();
}
