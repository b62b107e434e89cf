// Theme choices stored with the settings: brightness mode and the colour-scheme style.
#pragma once

#include "record/enum_meta.h"

namespace tw {

// Follow the system's brightness or force light or dark.
TW_ENUM(ThemeMode, system, light, dark);

// How strongly a seeded colour scheme is coloured.
TW_ENUM(ColorStyle, vivid, tinted, soft, monochrome);

}  // namespace tw
