// EnhancedModeToggleModel: the enhanced-mode switch row (the "Me" page shows it): the global
// patch's TUN flag, and the switch that turns it on (asking for consent before the system's
// authorization is first needed) or off.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/operation.h"
#include "viewkit/view_model.h"

namespace tw::connect {

class EnhancedModeToggleModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool on READ on NOTIFY onChanged FINAL)
  Q_PROPERTY(tw::ui::Operation* operation READ operation CONSTANT FINAL)

 public:
  explicit EnhancedModeToggleModel(QObject* parent = nullptr);

  bool on() const { return on_; }
  ui::Operation* operation() { return &switching_; }

  // The switch moved to `wanted`; declining the consent leaves it as it was.
  Q_INVOKABLE void toggle(bool wanted);

 signals:
  void onChanged();

 private:
  bool on_ = false;
  ui::Operation switching_;
};

}  // namespace tw::connect
