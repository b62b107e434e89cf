// SidebarOverlay: the floating extended pane that a rail without a host toggle opens over the
// content: hidden, opening, open, closing; its progress eases over 250 ms.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tw::ui {

class FrameClock;
class TimedController;

class SidebarOverlay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The floating pane is in the overlay (also while it opens and closes).
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // Opening or open.
  Q_PROPERTY(bool opening READ opening NOTIFY progressChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  // The host handles the toggle now: an open pane goes at once.
  Q_PROPERTY(bool hostToggles READ hostToggles WRITE setHostToggles NOTIFY hostTogglesChanged)
  Q_PROPERTY(bool disableAnimations READ disableAnimations WRITE setDisableAnimations NOTIFY
                 hostTogglesChanged)

 public:
  static constexpr std::int64_t kDurationUs = 250000;

  explicit SidebarOverlay(QObject* parent = nullptr);
  explicit SidebarOverlay(FrameClock& clock, QObject* parent = nullptr);
  ~SidebarOverlay() override;

  bool shown() const { return shown_; }
  bool opening() const;
  double progress() const;
  bool hostToggles() const { return hostToggles_; }
  void setHostToggles(bool hostToggles);
  bool disableAnimations() const { return disableAnimations_; }
  void setDisableAnimations(bool disable);

  // Closes while opening or open; opens while hidden or closing.
  Q_INVOKABLE void toggle();
  Q_INVOKABLE void close();

 signals:
  void shownChanged();
  void progressChanged();
  void hostTogglesChanged();

 private:
  void setShown(bool shown);
  void changed();

  FrameClock& clock_;
  std::unique_ptr<TimedController> expansion_;
  std::uint64_t hideFrame_ = 0;
  bool shown_ = false;
  bool hostToggles_ = false;
  bool disableAnimations_ = false;
};

}  // namespace tw::ui
