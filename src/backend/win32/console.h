// The exe is a console program, so that cmd, PowerShell and pipes wait for
// it and get its output and exit code. Double-clicked from Explorer, the
// console it was given is its alone: the window hides it.
#pragma once

// Hides the console window when no other process shares it.
void hide_own_console();
