// The files the window loop watches for --watch.
#include "app/window_session_loop.h"

std::vector<std::filesystem::path> watched_files(const ContentFiles& content) {
    std::vector<std::filesystem::path> files;
    for (const GameFile* f : {&content.level, &content.dialogue}) {
        files.push_back(f->find().value_or(exact_game_path(f->name())));
    }
    return files;
}
