// How strongly a seeded colour scheme is coloured. The kit's own copy of the stored colour
// style, so the colour engine needs no settings records; the app side maps one to the other.
#pragma once

namespace tw::ui::color {

enum class SchemeStyle { vivid, tinted, soft, monochrome };

}  // namespace tw::ui::color
