// Sort rules: the sort handle's keyboard reordering, the morph of a row's trailing slot into the
// handle, and where a dragged row lands.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace tw::ui::sort {

inline constexpr int kEnterMs = 650;
inline constexpr int kLeaveMs = 420;

struct KeyOutcome {
  bool handled = false;
  bool lifted = false;
  std::optional<int> moveTo;  // ask the list to move the row from its index to here
  bool operator==(const KeyOutcome&) const = default;
};
// Select keys and Space pick the row up and put it down (repeats and releases swallowed);
// while lifted, Escape drops, up and down move one place within the list (the edges swallow
// the key), left and right are swallowed, other keys pass.
KeyOutcome handleKey(int key, bool release, bool autoRepeat, bool lifted, int index, int count);
// A list that drags its rows by holding them shows no handles: Alt with up or down moves the
// focused row one place. The target, or none for any other key and at the edges.
std::optional<int> holdListKeyMove(int key, int modifiers, int index, int count);

// The slot's curves at controller value t (0 normal, 1 sort mode), for the way in (sorting) and
// the way out.
double widthProgress(double t, bool sorting);
double trailingScale(double t, bool sorting);
double handleProgress(double t, bool sorting);
// The slot's width between the trailing control's and the handle's.
double slotWidth(double trailingWidth, double handleWidth, double widthProgress, bool hasHandle);

// The index a dragged row lands at: the number of the other rows whose centre lies above the
// dragged row's centre.
int dropIndex(const std::vector<double>& rowCentres, int from, double draggedCentre);

}  // namespace tw::ui::sort

namespace tw::ui {

class SortRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // {handled, lifted, moveTo (-1 for none)}.
  Q_INVOKABLE static QVariantMap handleKey(int key, bool release, bool autoRepeat, bool lifted,
                                           int index, int count);
  Q_INVOKABLE static double widthProgress(double t, bool sorting) {
    return sort::widthProgress(t, sorting);
  }
  Q_INVOKABLE static double trailingScale(double t, bool sorting) {
    return sort::trailingScale(t, sorting);
  }
  Q_INVOKABLE static double handleProgress(double t, bool sorting) {
    return sort::handleProgress(t, sorting);
  }
  Q_INVOKABLE static double slotWidth(double trailingWidth, double handleWidth, double w,
                                      bool hasHandle) {
    return sort::slotWidth(trailingWidth, handleWidth, w, hasHandle);
  }
  Q_INVOKABLE static int dropIndex(const QVariantList& rowCentres, int from, double centre);
  // The place Alt with up or down moves a held-to-drag list's row to; -1 for none.
  Q_INVOKABLE static int holdListKeyMove(int key, int modifiers, int index, int count) {
    return sort::holdListKeyMove(key, modifiers, index, count).value_or(-1);
  }
};

}  // namespace tw::ui
