// The files a run names, checked before it starts: its outputs placed where
// the user stands and kept off its inputs, the data folder found and the
// named input files there. Each check says what is wrong on standard error.
#pragma once

#include "app/command_line.h"
#include "platform/output_files.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

// A variable of the process's environment (null when unset), as the
// settings and folder lookups read it.
const char* environment_variable(const char* name);

// The folder the game started in. Files named on the command line are
// where the user stands, also after --data-dir; so is a screenshot folder
// set by a relative name. That folder must still be there for a relative
// name: `gone` says why it is not.
struct StartFolder {
    std::filesystem::path path;
    std::error_code gone;
};
StartFolder start_folder();

// The settings file of the run; none with --no-settings.
std::optional<std::filesystem::path> settings_path(const Options& o);

// Adds the run's outputs to `outputs`, the Tiled project's files among
// them, each named from `start` (o's names become absolute); false when one
// has no place.
bool place_outputs(Options& o, const StartFolder& start, std::vector<NamedOutput>& outputs);

// --data-dir, which must be a folder. Without it, the folder searched for
// from `compiled_in` on, unless the run needs none (a named level file to
// check, a Tiled map to import); a search that finds none is said and the
// run goes on. False when the named data folder is none.
bool find_data_folder(Options& o, const std::filesystem::path& compiled_in);

// The named level, dialogue, Tiled map and checked level files named from
// `start`, as they are read after the change to the data folder; false
// when the level, dialogue or Tiled map file is no ordinary file.
bool place_named_inputs(Options& o, const StartFolder& start);

// False when one of `outputs` would write over an input of the run: the
// files start-up reads, the named inputs and the player's own files.
bool outputs_keep_off_inputs(const std::vector<NamedOutput>& outputs, const Options& o);

// Changes to the data folder, when there is one; false when it cannot.
bool enter_data_folder(const Options& o);
