// WindowEffect and TitleBarStyle: the window's background effect and title-bar look, sent by value
// name.
#pragma once

#include "record/enum_meta.h"

namespace tw {

// The client uses none, blur and glass; the others exist on the host side.
TW_ENUM(WindowEffect, none, transparent, blur, acrylic, mica, glass);

// hidden: the client draws its own header and keeps the system's window buttons.
TW_ENUM(TitleBarStyle, normal, hidden);

}  // namespace tw
