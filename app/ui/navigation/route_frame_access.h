// RouteFrameAccess: what a screen reader reaches of a route frame: the route's page while it is
// the top of its stack, nothing while it is leaving, covered by the page above, behind an open
// sheet or an open dialog, though the frame may still be painted for its motion.
#pragma once

namespace tw::ui {

// Registers the frames' accessible interface; once is enough, later calls do nothing.
void installRouteFrameAccess();

}  // namespace tw::ui
