// The towngame(6) manual page in roff, built from the option table so that
// the page and the parser cannot drift apart; dist/towngame.6 is its output.
#pragma once

#include <string>

std::string man_page();
