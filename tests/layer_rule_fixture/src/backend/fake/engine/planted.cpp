// A backend's part of the engine that reaches the backend itself: the layer
// rule names this file and the header.
#include "backend/fake/fake_window.h"
