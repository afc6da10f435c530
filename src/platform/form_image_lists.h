// The main form's four image lists, passed together to the loaders and the
// frame that address pictures by list and slot.
#pragma once

#include "platform/image_list.h"

struct FormImageLists {
    TDXImageList& player1;
    TDXImageList& wald;
    TDXImageList& gfx;
    TDXImageList& Enemy;
};
