// EnhancedModeState: whether enhanced mode (the TUN flag of the global patch) is on, for the
// enhanced-mode badge.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::widgets {

class EnhancedModeState : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged FINAL)

 public:
  explicit EnhancedModeState(QObject* parent = nullptr);

  bool enabled() const { return enabled_; }

 signals:
  void enabledChanged();

 private:
  bool enabled_ = false;
};

}  // namespace tw::widgets
