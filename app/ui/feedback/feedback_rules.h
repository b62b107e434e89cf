// The rules of the busy and empty displays and of the small motion wrappers: which slot a list
// shows, the staggered entrances, the spinner's ring, the skeleton pulse; for QML through the
// FeedbackRules singleton.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace tw::ui {

enum class NullStatusSlot { blank = -1, loading, empty, noResults, content };
// `loaded` only ever turns true; `showLoading` once the reveal delay has passed.
NullStatusSlot nullStatusSlot(bool loaded, bool showLoading, bool empty, bool filtered);
inline constexpr int kLoadingRevealMs = 400;

// An entrance that waits `delayMs` and then runs 300 ms: the start of its active part.
double staggeredStart(int delayMs);
// The part of a staggered entrance done at t of its whole run (0 while waiting).
double staggeredProgress(double t, int delayMs);

struct CometRing {
  double stroke = 0;
  double radius = 0;  // 0 or below: nothing is drawn
};
CometRing cometRing(double shortSide);
inline constexpr double kCometSweep = 4.523893421169302;  // 0.72 of a turn

// 1 at t = 0 and t = 1, 0.5 half way.
double skeletonPulse(double t);
inline constexpr int kSkeletonPeriodMs = 1600;
// The pulse phase for a clock time, the same for every skeleton on screen.
double skeletonPhase(std::int64_t nowMs);

class FeedbackRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE int slot(bool loaded, bool showLoading, bool empty, bool filtered) const {
    return static_cast<int>(nullStatusSlot(loaded, showLoading, empty, filtered));
  }
  Q_INVOKABLE double staggered(double t, int delayMs) const {
    return staggeredProgress(t, delayMs);
  }
  Q_INVOKABLE double fadeScaleOpacity(double t) const;
  Q_INVOKABLE double fadeScaleScale(double t) const;
  Q_INVOKABLE double fadeSlideOpacity(double t) const;
  Q_INVOKABLE double fadeSlideOffset(double t, double distance) const;
  Q_INVOKABLE double pulse(double t) const { return skeletonPulse(t); }
  // The pulse phase now, by the wall clock (so that pills made at different times agree).
  Q_INVOKABLE double pulsePhaseNow() const;
};

}  // namespace tw::ui
