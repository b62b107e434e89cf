// The illustration's rounded polygons in the unit square, each a radial outline so that a circle
// morphs into it point by point.
#pragma once

#include <QPainterPath>

#include "ui/feedback/illustration_pose.h"

namespace tw::ui {

// The outline at a morph progress: 0 a circle, 1 the shape (cached), in the unit square.
QPainterPath illustrationShapePath(IllustrationShape shape, double morph = 1);

}  // namespace tw::ui
