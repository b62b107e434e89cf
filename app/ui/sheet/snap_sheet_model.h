// SnapSheetModel: the heights of a bottom sheet that snaps between stops: where the stops lie
// (detents, content, keyboard), dragging and stretching, the release projection, the settling
// spring, wheel steps, and the open and lift signals its frame reads.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

// What the model needs of the route that presents the sheet. Velocities are in presentation
// units per second.
class SheetPresentation {
 public:
  virtual ~SheetPresentation() = default;
  virtual double presentation() const = 0;  // 0 off screen, 1 presented
  virtual bool closing() const = 0;         // the route's animation runs in reverse
  virtual void dragPresentation(double value) = 0;
  virtual void restorePresentation(double velocity) = 0;
  virtual void closeSheet(double velocity) = 0;
};

class SnapSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its sheet")
  Q_PROPERTY(double height READ height NOTIFY changed FINAL)
  Q_PROPERTY(double minHeight READ minHeight NOTIFY changed FINAL)
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged FINAL)
  Q_PROPERTY(double lift READ lift NOTIFY liftChanged FINAL)
  Q_PROPERTY(bool settling READ settling NOTIFY settlingChanged FINAL)

 public:
  static constexpr double kEpsilon = 1e-10;
  // 0.99 / (1 − 0.99) / 1000: how far a motion decaying by 0.99 per millisecond still travels.
  static constexpr double kProjection = 0.09899999999999992;

  struct Resting {
    int index = 0;
  };
  struct Holding {
    double base = 0;
    double stretch = 0;
    bool byUser = false;
  };
  struct Settling {
    int index = 0;
    double offset = 0;
    double velocity = 0;
    double ratio = 1;
  };
  using Activity = std::variant<Resting, Holding, Settling>;

  // Detents are fractions of the viewport height, ascending; none gives the default pair.
  SnapSheetModel(SheetPresentation& route, FrameClock& clock, std::vector<double> detents,
                 QObject* parent = nullptr);
  ~SnapSheetModel() override;

  const std::vector<double>& detents() const { return detents_; }
  const Activity& activity() const { return activity_; }

  // Layout facts: the viewport height H, the keyboard inset K and the content's natural height
  // (+infinity while it fills whatever it gets).
  Q_INVOKABLE void setViewport(double height, double keyboard);
  Q_INVOKABLE void setContentHeight(double height);
  double viewportHeight() const { return H_; }
  double keyboard() const { return K_; }
  double contentHeight() const { return C_; }

  double top() const;
  std::vector<double> stops() const;
  double minHeight() const;
  double stretchExtent(double x) const;
  double heightIn(const std::vector<double>& stops) const;
  double height() const { return heightIn(stops()); }
  bool isOpen() const;
  double lift() const { return lift_; }
  bool settling() const { return settling_; }
  bool liftFollowsPresentation() const { return liftFollows_; }

  // Positive deltas and velocities make the sheet taller (the finger moves up).
  Q_INVOKABLE double dragBy(double delta, bool stretches = false);
  Q_INVOKABLE void dragEnd(double velocity);
  Q_INVOKABLE void settleTowards(double direction);
  // Freezes a running settle (the route began to close).
  Q_INVOKABLE void stop();
  // Follows the presentation: the lift and the open flag.
  void syncLift();

  // Where the sheet stands inside a viewport of the given width, at presentation p and cover q
  // (the animation of a snap sheet opened above it, 0 without one).
  Q_INVOKABLE double translateY(double presentation, double cover) const;
  Q_INVOKABLE static double coverScale(double cover) { return 1 - 0.0835 * cover; }

 signals:
  void changed();
  void openChanged();
  void liftChanged();
  void settlingChanged();

 private:
  void hold(bool byUser);
  void settleTo(int index, double velocity);
  void closeAt(double velocity, double span);
  void rest(int index);
  void stopTicker();
  void tick(std::int64_t elapsedUs);
  void changedNow();
  void keepSettlingFrom(double shown);
  double span() const { return minHeight() + K_; }

  SheetPresentation& route_;
  std::vector<double> detents_;
  Activity activity_ = Resting{0};
  double H_ = 0;
  double K_ = 0;
  double C_ = std::numeric_limits<double>::infinity();
  double lift_ = 0;
  bool open_ = false;
  bool settling_ = false;
  bool liftFollows_ = false;
  std::int64_t lastTickUs_ = -1;
  Ticker ticker_;
};

}  // namespace tw::ui
