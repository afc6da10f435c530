// The standard error box: error icon, the application's title and the
// failure's message. The text is the same everywhere (error_box_text.cpp);
// each backend shows the box (backend/<backend>/engine/error_box.cpp).
#pragma once

#include <string>

// The box's text: the message with a full stop appended when its last
// character sorts after a full stop.
std::string error_box_text(const std::string& message);

// Shows the box (modal) with error_box_text(message); falls back to standard
// error when no box can be shown.
void show_error_box(const std::string& title, const std::string& message);
