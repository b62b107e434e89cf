#include "views/connect/connect_speed_model.h"

#include "providers/app/list_holders.h"

namespace tw::connect {

ConnectSpeedModel::ConnectSpeedModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  watch(trafficsProvider, [this](const auto& samples) {
    const Traffic newest = samples.empty() ? Traffic{} : samples.back();
    if (newest == latest_) return;
    latest_ = newest;
    emit changed();
  });
}

}  // namespace tw::connect
