// Unfold rules: how many rows a collapsible section builds while it folds and unfolds, and how
// each row fades in from the middle of the visible stretch and slides out from under the header.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

namespace unfold {

inline constexpr int kDurationMs = 240;

// min(rows, window height / 64): the visible stretch the fade is centred on.
double visibleCount(int itemCount, double windowHeight);
// min(rows, whole part of window height / 48 + 1): the rows built during the motion.
int unfoldingCount(int itemCount, double windowHeight);
// A row's distance from the middle of the visible stretch, 0 (middle) to 1 (outermost).
double distanceFromMiddle(int index, double visibleCount);
// The row's opacity at section size s: linear over 0.5 c to 0.5 + 0.5 c.
double opacityAt(int index, double visibleCount, double size);
// The row's vertical shift in its own heights: from -(i + 0.5) at size 0 to 0 when open.
double slideAt(int index, double size);

}  // namespace unfold

class UnfoldRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static double visibleCount(int itemCount, double windowHeight) {
    return unfold::visibleCount(itemCount, windowHeight);
  }
  Q_INVOKABLE static int unfoldingCount(int itemCount, double windowHeight) {
    return unfold::unfoldingCount(itemCount, windowHeight);
  }
  Q_INVOKABLE static double opacityAt(int index, double visibleCount, double size) {
    return unfold::opacityAt(index, visibleCount, size);
  }
  Q_INVOKABLE static double slideAt(int index, double size) { return unfold::slideAt(index, size); }
};

}  // namespace tw::ui
