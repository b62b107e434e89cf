/*
 * Turns the last entry of the traffic list into two rate texts, each compared and announced on its
 * own, so a change in download leaves the upload binding alone.
 */
#include "views/connect/connect_speed_model.h"

#include "models/app/traffic.h"
#include "providers/app/list_holders.h"
#include "views/connect/rate_text.h"

namespace tw::connect {

ConnectSpeedModel::ConnectSpeedModel(QObject* parent)
    : ui::ViewModel(nullptr, parent), download_(rateText(0)), upload_(rateText(0)) {
  watch(trafficsProvider, [this](const auto& samples) {
    // An empty list counts as a zero sample, so the texts fall back to the zero rate.
    const Traffic newest = samples.empty() ? Traffic{} : samples.back();
    QString down = rateText(static_cast<double>(newest.down));
    QString up = rateText(static_cast<double>(newest.up));
    if (down != download_) {
      download_ = std::move(down);
      emit downloadTextChanged();
    }
    if (up != upload_) {
      upload_ = std::move(up);
      emit uploadTextChanged();
    }
  });
}

}  // namespace tw::connect

#include "moc_connect_speed_model.cpp"
