// The per-frame values of the page transitions: the shared-axis slide and fades of compact
// pages, the desktop fade and the drag-back slide.
#pragma once

#include "ui/navigation/route_animation.h"

namespace tw::ui {

struct SharedAxisInput {
  double primary = 1;
  AnimationStatus primaryPhase = AnimationStatus::completed;  // the sticky direction
  bool primaryRunning = false;
  double secondary = 0;
  AnimationStatus secondaryPhase = AnimationStatus::dismissed;
  bool secondaryRunning = false;
  bool overSettled = false;  // the page below is a settled page of the same kind
  bool gesture = false;      // the navigator has a user gesture in progress
};

// Offsets are fractions of the page width toward the trailing side (negative: leading side).
// A fade is the value of a page fade against the page colour: 0 paints nothing, 1 the page
// alone, between them the colour lies over the page at alpha × (1 − fade).
struct SharedAxisFrame {
  double outerOffset = 0;
  double outerFade = 1;
  double backdrop = 0;  // alpha factor of the page-coloured fill under the moving page
  bool ignorePointers = false;
  double innerOffset = 0;
  double innerFade = 1;
  bool innerFill = false;  // page colour under the content while a page above moves
};

SharedAxisFrame sharedAxisFrame(const SharedAxisInput& in);

// How a dual-phase transition reads a status: dismissed and forward run the forward phase,
// reverse and completed the reverse phase, and a direction change mid-flight keeps the phase.
AnimationStatus effectivePhase(AnimationStatus lastEffective, AnimationStatus current);

// The drag-back slide at progress p: (1 − p) page widths toward the trailing side.
inline double dragBackOffset(double progress) { return 1.0 - progress; }

// The side sheet's width for a window width: 0.4 of it, clamped to 360..560.
double sideSheetWidth(double windowWidth);

}  // namespace tw::ui
