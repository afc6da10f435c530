// The window's pixels are the screen's: the process is per-monitor DPI
// aware, through calls looked up at run time, so that the exe starts on
// every Windows 10 the manifest names (SetProcessDpiAwarenessContext came
// with version 1703), and the monitor's scale for the window's default size.
#pragma once

#include <windows.h>

// Per-monitor aware (v2 where there is such), as the manifest declares it,
// also where the manifest is not read; the older system-wide awareness
// where neither call is there.
void become_dpi_aware();

// The scale of the monitor nearest to `place` in per cent of 96 dots an
// inch: 100, 125, 150...
int monitor_scale_percent(POINT place);
