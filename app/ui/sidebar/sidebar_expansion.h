// SidebarExpansion: the in-place pane's expansion value, easing toward 1 while extended and 0
// otherwise over 250 ms; a change mid-way eases from where the value is.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

class SidebarExpansion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool extended READ extended WRITE setExtended NOTIFY extendedChanged)
  Q_PROPERTY(bool disableAnimations MEMBER disableAnimations_ NOTIFY extendedChanged)
  Q_PROPERTY(double value READ value NOTIFY valueChanged)

 public:
  static constexpr std::int64_t kDurationUs = 250000;

  explicit SidebarExpansion(QObject* parent = nullptr);
  explicit SidebarExpansion(FrameClock& clock, QObject* parent = nullptr);
  ~SidebarExpansion() override;

  bool extended() const { return extended_; }
  void setExtended(bool extended);
  double value() const { return value_; }

 signals:
  void extendedChanged();
  void valueChanged();

 private:
  void tick(std::int64_t elapsedUs);

  std::unique_ptr<Ticker> ticker_;
  bool extended_ = false;
  bool started_ = false;  // the first value is taken without motion
  bool disableAnimations_ = false;
  double value_ = 0;
  double from_ = 0;
};

}  // namespace tw::ui
