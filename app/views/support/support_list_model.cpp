/*
 * Turns each value of the tickets provider into a state, a failure text and list rows, then
 * announces them with one signal. tickets_ keeps the full records behind the rows, so ticket() and
 * openThread() can find one by id and pass it on whole.
 */
#include "views/support/support_list_model.h"

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/view_requests.h"

namespace tw::support {

SupportListModel::SupportListModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(gatewayTicketsProvider, [this](const auto& value) {
    const auto l10n = currentAppLocalizations();
    failureText_.clear();
    // A failed reload that still carries a value skips this branch: the list stays and no failure
    // text shows.
    if (value.kind() == std::decay_t<decltype(value)>::Kind::error && !value.hasValue()) {
      state_ = State::Failed;
      failureText_ = views::gatewayErrorText(value.error(), *l10n);
      tickets_.clear();
    } else if (!value.hasValue()) {
      // tickets_ is left alone here, so rows from an earlier value stay in the model while it
      // loads.
      state_ = State::Loading;
    } else {
      // A reload keeps the list it had on screen.
      tickets_ = value.valueOrNull()->items;
      state_ = tickets_.empty() ? State::Empty : State::Loaded;
    }
    std::vector<TicketRow> rows;
    rows.reserve(tickets_.size());
    for (const gateway::GatewayTicket& t : tickets_) rows.push_back(ticketRowOf(t, *l10n));
    // Set before changed(), so a handler that reads the new state finds the matching rows.
    rows_.set(std::move(rows));
    emit changed();
  });
}

void SupportListModel::retry() { container().invalidate(gatewayTicketsProvider); }

QVariant SupportListModel::ticket(const QString& id) const {
  for (const gateway::GatewayTicket& t : tickets_)
    if (t.id == id.toStdString()) return QVariant::fromValue(t);
  return {};
}

void SupportListModel::openThread(const QString& id) {
  for (const gateway::GatewayTicket& t : tickets_)
    if (t.id == id.toStdString()) return openThread(t);
}

void SupportListModel::openThread(const gateway::GatewayTicket& ticket) {
  views::ViewArgs args;
  args.key = QString::fromStdString(ticket.id);
  args.ticket = ticket;
  container().read(views::viewRequestsProvider)->open(views::PageId::SupportThread, args).ignore();
}

void SupportListModel::startInquiry() {
  views::ViewArgs args;
  args.model = this;
  container().read(views::viewRequestsProvider)->open(views::PageId::SupportInquiry, args).ignore();
}

}  // namespace tw::support

#include "moc_support_list_model.cpp"
