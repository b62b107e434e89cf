// SupportBadgeModel: whether an entry to the support pages carries the dot of a waiting answer.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::support {

class SupportBadgeModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool badge READ badge NOTIFY changed FINAL)

 public:
  explicit SupportBadgeModel(QObject* parent = nullptr) : SupportBadgeModel(nullptr, parent) {}
  explicit SupportBadgeModel(state::Container* container, QObject* parent = nullptr);

  bool badge() const { return badge_; }

 signals:
  void changed();

 private:
  bool badge_ = false;
};

}  // namespace tw::support
