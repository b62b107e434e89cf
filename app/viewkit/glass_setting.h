// GlassSetting: the user's glass mode as the root's glass scope reads it: glass on unless the
// mode is none, quality ultra only for the mode ultra.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/glass/liquid_glass_scope.h"
#include "viewkit/view_model.h"

namespace tw::ui {

class GlassSetting : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  // A LiquidGlassQuality value.
  Q_PROPERTY(int quality READ quality NOTIFY changed)

 public:
  explicit GlassSetting(QObject* parent = nullptr);

  bool enabled() const { return enabled_; }
  int quality() const { return quality_; }

 signals:
  void changed();

 private:
  bool enabled_ = false;
  int quality_ = LiquidGlassQuality::Standard;
};

}  // namespace tw::ui
