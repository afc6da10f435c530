// The browser version plays levels and has no level tools: --check-level,
// --map, --export-tiled and --import-tiled say where to run them, which
// keeps the map drawing and the Tiled code out of the page's download (the
// page runs the checker itself on a level it is given).
#include "app/level_check_run.h"
#include "app/level_map_run.h"
#include "app/tiled_run.h"

#include <ostream>

namespace {

// Says that `option` is the desktop game's; returns `status`.
int desktop_only(std::ostream& err, const char* option, int status) {
    err << "towngame: " << option
        << " is the desktop game's: the browser version plays levels and has no level tools\n";
    return status;
}

} // namespace

int run_level_check(const Options& /*o*/, const std::filesystem::path& /*user_folder*/,
                    std::ostream& /*out*/, std::ostream& err) {
    return desktop_only(err, "--check-level", 2);
}

int run_level_map(const Options& /*o*/, std::ostream& /*out*/, std::ostream& err) {
    return desktop_only(err, "--map", 1);
}

// Nothing is written, so nothing needs checking.
std::vector<NamedOutput> tiled_export_outputs(const std::filesystem::path& /*folder*/) {
    return {};
}

int run_export_tiled(const Options& /*o*/, std::ostream& /*out*/, std::ostream& err) {
    return desktop_only(err, "--export-tiled", 1);
}

int run_import_tiled(const Options& /*o*/, std::ostream& /*out*/, std::ostream& err) {
    return desktop_only(err, "--import-tiled", 2);
}
