// Timer1Timer's body: one logic tick, its steps in their fixed order.
#pragma once

#include "sim/tick_context.h"

void run_logic_tick(const TickContext& c);
