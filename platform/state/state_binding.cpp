// StateBinding change detection.
#include "platform/state/state_binding.h"

namespace tw::state {

// Also runs inside create's immediate listen call, before a caller can connect to valueChanged.
void StateBinding::setVariant(QVariant v) {
  if (v == value_ && v.isValid() == value_.isValid()) return;
  value_ = std::move(v);
  emit valueChanged();
}

}  // namespace tw::state

#include "moc_state_binding.cpp"
