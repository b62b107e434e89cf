// RootTheme: the brightness the root view shows, which changes only once the old frame was
// captured for the cross-fade; the theme manager builds the shown theme from it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

#include "models/app/app_state.h"
#include "platform/async/timer.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

inline constexpr int kThemeCrossFadeMs = 200;

class RootTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  Q_PROPERTY(bool dark READ dark NOTIFY changed FINAL)
  // The shown brightness's surface colours, for a root drawn before the theme scope is set.
  Q_PROPERTY(QColor surface READ surface NOTIFY changed FINAL)
  Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed FINAL)
  Q_PROPERTY(int crossFadeMs READ crossFadeMs CONSTANT FINAL)

 public:
  explicit RootTheme(state::Container& container, QObject* parent = nullptr);
  ~RootTheme() override;

  Brightness shown() const { return applied_; }
  bool dark() const { return applied_ == Brightness::dark; }
  QColor surface() const { return surface_; }
  QColor onSurface() const { return dark() ? QColor(0xE6, 0xE8, 0xEC) : QColor(0x1C, 0x1F, 0x26); }
  int crossFadeMs() const { return kThemeCrossFadeMs; }

  // The view has an image of the old frame on top: the new theme may show under it.
  Q_INVOKABLE void commit();

 signals:
  // A new theme waits for commit(); without an answer it shows after a short while anyway.
  void changeRequested();
  void changed();

 private:
  void apply();
  void armFallback();

  state::Container& container_;
  state::Subscription subscription_;
  Brightness applied_ = Brightness::light;
  Brightness pending_ = Brightness::light;
  QColor surface_;
  async::Timer fallback_;  // on the container's scheduler, so tests run it on virtual time
};

}  // namespace tw
