// Error reports collapsed while the same error repeats: a failure that comes
// back every frame opens one box (or prints one line), and the repeats are
// counted on the log when they end. A different error is shown again.
#pragma once

#include <functional>
#include <ostream>
#include <string>

class RepeatedErrors {
  public:
    // `show` shows a new error (the error box, or the headless line); the
    // counts of repeats go to `log`.
    RepeatedErrors(std::function<void(const std::string&)> show, std::ostream& log);

    void report(const std::string& message);
    // Writes the count of the last error's repeats, if there were any.
    void finish();

  private:
    std::function<void(const std::string&)> show_;
    std::ostream& log_;
    std::string last_;
    bool any_ = false;
    long long repeats_ = 0;
};
