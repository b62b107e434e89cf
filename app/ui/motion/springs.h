// The named springs shared by the elastic press, the dock and the droplet morphs; each is made
// once, on first use.
#pragma once

#include "ui/motion/spring_description.h"

namespace tw::ui {

const SpringDescription& pressSpring();    // swell up and down, return of the pull on release
const SpringDescription& jellySpring();    // lens squash and stretch
const SpringDescription& followSpring();   // lens following the finger
const SpringDescription& hoverSpring();    // 260 ms, bounce 0.18
const SpringDescription& travelSpring();   // 400 ms, bounce 0.15
const SpringDescription& liftSpring();     // 250 ms, no bounce
const SpringDescription& trackSpring();    // 120 ms, no bounce: pull toward the pointer
const SpringDescription& fadeSpring();     // 200 ms, no bounce
const SpringDescription& glowInSpring();   // 100 ms, no bounce
const SpringDescription& glowOutSpring();  // 500 ms, no bounce
const SpringDescription& settleSpring();   // 500 ms, bounce 0.32: hover swell
const SpringDescription& dropletSpring();  // popup and search morphs (damping ratio 0.8)

}  // namespace tw::ui
