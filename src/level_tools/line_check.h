// Level checking, line by line: what the reader made of each line of the
// level file, against the sections and keys the level load reads.
#pragma once

#include "engine/ini_file.h"
#include "level_tools/finding.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Where the keys the load reads stand: (upper-cased section, upper-cased
// key) -> line.
using KeyLines = std::map<std::pair<std::string, std::string>, int>;

// Findings about the lines of `ini`, and the lines of the keys it reads
// into `kept`.
std::vector<Finding> check_lines(const TIniFile& ini, KeyLines& kept);
