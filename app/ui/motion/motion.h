// MotionScope: the toolkit's durations and curves in one place, with reduced motion applied once.
// An attached type rather than a singleton: reduced motion is inherited down the item tree
// (MediaScope.disableAnimations, which a test or a gallery page sets on one branch), so the answer
// depends on which item asks. In QML: `duration: MotionScope.medium`, `easing:
// MotionScope.standard`, or `MotionScope.ms(650)` for a number of its own. (Not "Motion":
// AnimatedVisibility has an enumeration of that name.)
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// The shared durations, in milliseconds, before reduced motion.
namespace motion {
inline constexpr int kQuick = 120;   // a press, a scroll bar's fade-in
inline constexpr int kBrief = 200;   // a colour, a small fade
inline constexpr int kMedium = 300;  // an entrance, a list row's move
inline constexpr int kSlow = 450;    // a morph across the page
// 0 under reduced motion, else `ms`.
int scaled(int ms, bool reduced);
}  // namespace motion

class MotionAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged FINAL)
  Q_PROPERTY(int quick READ quick NOTIFY reducedChanged FINAL)
  Q_PROPERTY(int brief READ brief NOTIFY reducedChanged FINAL)
  Q_PROPERTY(int medium READ medium NOTIFY reducedChanged FINAL)
  Q_PROPERTY(int slow READ slow NOTIFY reducedChanged FINAL)
  // Curves: the standard ease in and out, a deceleration for what enters, an acceleration for
  // what leaves, and linear.
  Q_PROPERTY(QEasingCurve standard READ standard CONSTANT FINAL)
  Q_PROPERTY(QEasingCurve enter READ enter CONSTANT FINAL)
  Q_PROPERTY(QEasingCurve exit READ exit CONSTANT FINAL)
  Q_PROPERTY(QEasingCurve linear READ linear CONSTANT FINAL)

 public:
  using ScopeAttached::ScopeAttached;

  bool reduced() const;
  int quick() const { return motion::scaled(motion::kQuick, reduced()); }
  int brief() const { return motion::scaled(motion::kBrief, reduced()); }
  int medium() const { return motion::scaled(motion::kMedium, reduced()); }
  int slow() const { return motion::scaled(motion::kSlow, reduced()); }
  static QEasingCurve standard();
  static QEasingCurve enter();
  static QEasingCurve exit();
  static QEasingCurve linear() { return QEasingCurve(QEasingCurve::Linear); }
  // A duration of one component's own, through reduced motion. Like any invokable it reads the
  // scope when its binding runs; the named durations above follow a change of scope live.
  Q_INVOKABLE int ms(double duration) const {
    return motion::scaled(static_cast<int>(duration + 0.5), reduced());
  }

 signals:
  void reducedChanged();

 protected:
  void keyChanged(ScopeKey key) override;
};

class MotionScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MotionScope is an attached property")
  QML_ATTACHED(MotionAttached)

 public:
  static MotionAttached* qmlAttachedProperties(QObject* o) { return new MotionAttached(o); }
};

}  // namespace tw::ui
