/*
 * Turns key events, drag positions and an animation time into plain results for a sortable list.
 * No list state is kept here: the caller passes in the lifted flag and stores the one it gets
 * back. The functions in the sort namespace do the work, and the SortRules members at the end
 * convert optionals and vectors to types QML can hold.
 */
#include "ui/list/sort_rules.h"

#include <Qt>
#include <cmath>

#include "ui/list/focus_moved_by_key.h"
#include "ui/motion/curve.h"
#include "ui/motion/spring_curve.h"

namespace tw::ui::sort {

KeyOutcome handleKey(int key, bool release, bool autoRepeat, bool lifted, int index, int count) {
  if (FocusMovedByKey::isSelectKey(key) || key == Qt::Key_Space) {
    // Only the first press toggles; if repeats did too, holding the key would flip the row between
    // lifted and dropped.
    if (!release && !autoRepeat) lifted = !lifted;
    return {true, lifted, std::nullopt};
  }
  if (!lifted || release) return {false, lifted, std::nullopt};
  if (key == Qt::Key_Escape) return {true, false, std::nullopt};
  int step = 0;
  if (key == Qt::Key_Up) {
    step = -1;
  } else if (key == Qt::Key_Down) {
    step = 1;
  } else if (key != Qt::Key_Left && key != Qt::Key_Right) {
    return {false, lifted, std::nullopt};
  }
  const int target = index + step;
  // Up at index 0 gives target -1: the key counts as handled, but no move is asked for.
  if (step == 0 || target < 0 || target >= count) return {true, lifted, std::nullopt};
  return {true, lifted, target};
}

std::optional<int> holdListKeyMove(int key, int modifiers, int index, int count) {
  // The keypad bit is masked out because macOS sets it on arrow keys; any other modifier left here
  // refuses the move.
  const int others = modifiers & ~(Qt::AltModifier | Qt::KeypadModifier);
  if (!(modifiers & Qt::AltModifier) || others != 0) return std::nullopt;
  const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  const int target = index + step;
  if (step == 0 || target < 0 || target >= count) return std::nullopt;
  return target;
}

namespace {

const Curve& easeOutBack() {
  static const Curve c = Curve::cubic(0.175, 0.885, 0.32, 1.275);
  return c;
}

const Curve& handleSpring() {
  static const Curve c = [] {
    const auto spring = SpringDescription::withDuration(0.35, 0.55);
    // Either step may yield nothing, and the plain ease-out then stands in.
    auto curve = spring ? SpringCurve::make(*spring, 0.65) : std::nullopt;
    return curve ? *curve : curves::easeOut();
  }();
  return c;
}

}  // namespace

double widthProgress(double t, bool sorting) {
  if (sorting) return Curve::interval(0, 0.5, curves::easeOutCubic()).transform(t);
  // On the way out t falls from 1: the handle's width holds until 0.8 and the trailing width is
  // reached at 0.2.
  return 1 - Curve::interval(0.2, 0.8, curves::easeInOutCubic()).transform(1 - t);
}

double trailingScale(double t, bool sorting) {
  if (sorting) return 1 - Curve::interval(0, 0.2, curves::easeIn()).transform(t);
  // Growth starts once t has fallen to 0.6, and the back curve takes the scale past 1 before it
  // settles there.
  return Curve::interval(0.4, 1.0, easeOutBack()).transform(1 - t);
}

double handleProgress(double t, bool sorting) {
  if (sorting) return handleSpring().transform(t);
  return Curve::interval(0.55, 1.0, curves::easeOut()).transform(t);
}

double slotWidth(double trailingWidth, double handleWidth, double w, bool hasHandle) {
  if (!hasHandle) return trailingWidth;
  return trailingWidth + (handleWidth - trailingWidth) * w;
}

int dropIndex(const std::vector<double>& rowCentres, int from, double draggedCentre) {
  int target = 0;
  for (int i = 0; i < static_cast<int>(rowCentres.size()); ++i) {
    // The result is an index in the list without the dragged row: centres 10, 30, 50 with row 0
    // dragged to 35 give 1.
    if (i == from) continue;
    if (rowCentres[static_cast<size_t>(i)] < draggedCentre) ++target;
  }
  return target;
}

}  // namespace tw::ui::sort

namespace tw::ui {

QVariantMap SortRules::handleKey(int key, bool release, bool autoRepeat, bool lifted, int index,
                                 int count) {
  const sort::KeyOutcome o = sort::handleKey(key, release, autoRepeat, lifted, index, count);
  // A real target is never negative, so -1 can stand for no move.
  return {{"handled", o.handled}, {"lifted", o.lifted}, {"moveTo", o.moveTo.value_or(-1)}};
}

int SortRules::dropIndex(const QVariantList& rowCentres, int from, double centre) {
  std::vector<double> centres;
  centres.reserve(static_cast<size_t>(rowCentres.size()));
  for (const QVariant& v : rowCentres) centres.push_back(v.toDouble());
  return sort::dropIndex(centres, from, centre);
}

}  // namespace tw::ui

#include "moc_sort_rules.cpp"
