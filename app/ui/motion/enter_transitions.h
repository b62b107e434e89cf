// The values that the enter transitions and the drag-proxy decoration apply at an animation
// value t in 0..1.
#pragma once

namespace tw::ui {

struct FadeScaleEnter {
  double opacity = 0;
  double scale = 0.7;
};
// A card's content: fully opaque after the first 30 % (linear), scaling from 0.7 to 1 along the
// legacy-decelerate curve about its centre.
FadeScaleEnter fadeScaleEnter(double t);

struct FadeSlideEnter {
  double opacity = 0;
  double offset = 0;  // along the transition's axis, in logical pixels
};
// An entry rising into place: it starts `distance` away and moves along the emphasized-decelerate
// curve, fully visible after the first quarter while still moving.
FadeSlideEnter fadeSlideEnter(double t, double distance);

struct DragProxyDecoration {
  double scale = 1;
  double lift = 0;  // the eased drag value that rows read to switch to their lifted look
};
// The dragged row of a reorderable list: p = ease-in-out(t), scale from 1 to 1.02 by p.
DragProxyDecoration dragProxyDecoration(double t);

}  // namespace tw::ui
