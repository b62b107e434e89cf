// SidebarIndicator: the selection pill of the navigation sidebar, which stretches toward a newly
// selected row with its leading edge first and then contracts to 16 on it.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

struct IndicatorSpan {
  double top = 0;
  double bottom = 0;
};

// The pill between rows `from` and `to` at controller value t (0..1) with the row pitch.
IndicatorSpan indicatorSpan(int from, int to, double t, double pitch);

class SidebarIndicator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedChanged)
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY selectedChanged)
  Q_PROPERTY(double pitch READ pitch WRITE setPitch NOTIFY spanChanged)
  Q_PROPERTY(bool disableAnimations MEMBER disableAnimations_ NOTIFY spanChanged)
  // Shown only while the selection is one of the rows.
  Q_PROPERTY(bool shown READ shown NOTIFY selectedChanged)
  Q_PROPERTY(double top READ top NOTIFY spanChanged)
  Q_PROPERTY(double bottom READ bottom NOTIFY spanChanged)

 public:
  static constexpr std::int64_t kDurationUs = 320000;

  explicit SidebarIndicator(QObject* parent = nullptr);
  // Tests: a clock of their own, which must outlive the indicator.
  explicit SidebarIndicator(FrameClock& clock, QObject* parent = nullptr);
  ~SidebarIndicator() override;

  int selectedIndex() const { return to_; }
  void setSelectedIndex(int index);
  int count() const { return count_; }
  void setCount(int count);
  double pitch() const { return pitch_; }
  void setPitch(double pitch);
  bool shown() const { return to_ >= 0 && to_ < count_; }
  double top() const { return span().top; }
  double bottom() const { return span().bottom; }
  double value() const { return t_; }

 signals:
  void selectedChanged();
  void spanChanged();

 private:
  IndicatorSpan span() const { return indicatorSpan(from_, to_, t_, pitch_); }
  void tick(std::int64_t elapsedUs);

  std::unique_ptr<Ticker> ticker_;
  int from_ = 0;
  int to_ = 0;
  int count_ = 0;
  double pitch_ = 44;
  double t_ = 1;  // complete at start
  bool disableAnimations_ = false;
};

}  // namespace tw::ui
