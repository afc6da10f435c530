// --export-tiled and --import-tiled: the level as a Tiled project, and a
// Tiled map's level as the level file the game reads.
#pragma once

#include "app/command_line.h"
#include "platform/output_files.h"

#include <filesystem>
#include <ostream>
#include <vector>

// The files --export-tiled writes into `folder`, for the output checks.
std::vector<NamedOutput> tiled_export_outputs(const std::filesystem::path& folder);

// Start-up as the game does it, without a window, then the project written
// into o.export_tiled, whole or not at all; a map already there is kept
// unless o.replace_map. Returns 0, or 1 when nothing is exported: a failed
// start-up, a level map that cannot be read, a map in the way, a level Tiled
// cannot hold, or a file that cannot be written.
int run_export_tiled(const Options& o, std::ostream& out, std::ostream& err);
// Reads o.import_tiled and writes o.output; what the reader made of the
// map's objects is printed on `err` as the level check prints it. Returns
// 0, 1 when the file cannot be written, 2 when the map cannot be read.
int run_import_tiled(const Options& o, std::ostream& out, std::ostream& err);
