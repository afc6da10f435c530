// Timer1Timer's body: one logic tick of eighteen steps.
#pragma once

#include "sim/tick_context.h"

void run_logic_tick(const TickContext& c);
