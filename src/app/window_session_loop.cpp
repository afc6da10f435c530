// The settings the window loop writes back.
#include "app/window_session_loop.h"

void save_window_settings(const WindowSettings& ws,
                          const std::vector<std::pair<std::string, std::string>>& changes) {
    if (!ws.file || changes.empty()) {
        return;
    }
    if (const std::string failed = save_settings(*ws.file, changes); !failed.empty()) {
        std::cerr << "towngame: " << failed << '\n';
    }
}
