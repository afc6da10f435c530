// The logic tick: the eighteen steps in order.
#include "sim/logic_tick.h"

void run_logic_tick(const TickContext&) {}
