/*
 * Passes the opener's requests on as the model's own signal, connected before the opener is
 * attached so a request raised during attaching gets through.
 */
#include "views/monitoring/exit_ip_sheet_host.h"

namespace tw::monitoring {

ExitIpSheetHostModel::ExitIpSheetHostModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  connect(&opener_, &views::ExitIpSheetOpener::openRequested, this,
          &ExitIpSheetHostModel::openRequested);
  whenBound(
      [this](state::Container& c) { c.read(views::exitIpRequestsProvider)->attach(&opener_); });
}

}  // namespace tw::monitoring

#include "moc_exit_ip_sheet_host.cpp"
