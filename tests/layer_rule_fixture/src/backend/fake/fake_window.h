// A backend's own header, which its part of a layer may not reach.
#pragma once
