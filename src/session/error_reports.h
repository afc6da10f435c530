// Error reports collapsed while errors repeat: a failure that comes back
// every frame opens one box (or prints one line), and so do failures that
// take turns; every error already shown in this run counts as a repeat. The
// repeats are counted on the log when a new error comes and at the end.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class RepeatedErrors {
  public:
    // `show` shows a new error (the error box, or the headless line); the
    // counts of repeats go to `log`.
    RepeatedErrors(std::function<void(const std::string&)> show, std::ostream& log);

    void report(const std::string& message);
    // Writes the count of each error's repeats since its last count, in the
    // order the errors were first shown.
    void finish();

  private:
    std::function<void(const std::string&)> show_;
    std::ostream& log_;
    // Repeats not yet counted on the log, by message; `order_` holds the
    // messages as they were first shown.
    std::map<std::string, long long> repeats_;
    std::vector<const std::string*> order_;
};
