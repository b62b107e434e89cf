/*
 * Maps the gateway's invitation summary to a page of texts and shows it with a state. The provider
 * watcher replaces the page when a value or an error arrives, then fills the row model and emits
 * one change signal. Copying reads from that stored page, so it yields what is shown.
 */
#include "views/invite/invite_model.h"

#include <QtGlobal>
#include <exception>

#include "actions/action_ports.h"
#include "base/display_format.h"
#include "base/text_ext.h"
#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "views/shared/gateway_failure_alert.h"

namespace tw::invite {

namespace {

std::string money(std::int64_t cents, const std::string& currency) {
  return ltr(formatMoney(cents, currency));
}

}  // namespace

InvitePage invitePageOf(const gateway::InviteSummary& summary, const AppLocalizations& l10n) {
  InvitePage page;
  // Without codes the page stays blank, rows included; the watcher turns this case into the Empty
  // state.
  if (summary.codes.empty()) return page;
  const gateway::InviteCode& first = summary.codes.front();
  page.code = first.code;
  // The summary's own URL wins over the first code's; with neither, the link is empty.
  page.link = summary.inviteUrl.value_or(first.url.value_or(""));
  const gateway::Commission& c = summary.commission;
  const auto text = [](const QString& s) { return s.toStdString(); };
  // The last row keeps the key "spendable" in both cases, so the model sees one row whose label
  // and amount change. With 500 available and 800 in balance, a withdrawable commission shows 500,
  // otherwise 800.
  page.rows = {
      {"invited", "homePersonCircle", text(l10n.inviteInvited()),
       std::to_string(summary.invitedCount)},
      {"pending", "clock", text(l10n.inviteCommissionPending()), money(c.pendingCents, c.currency)},
      {"earned", "homeCheckCircle", text(l10n.inviteCommissionEarned()),
       money(c.totalEarnedCents, c.currency)},
      c.withdrawable
          ? CommissionRow{"spendable", "homeStackedBars", text(l10n.inviteWithdrawable()),
                          money(c.availableCents, c.currency)}
          : CommissionRow{"spendable", "homeStackedBars", text(l10n.inviteBalance()),
                          money(c.balanceCents, c.currency)},
  };
  // Hold days of 0, or a withdrawable commission, leave the footer empty.
  if (c.holdDays > 0 && !c.withdrawable)
    page.footer = text(c.firstOrderOnly ? l10n.inviteRulesFirstOrder(c.ratePercent, c.holdDays)
                                        : l10n.inviteRulesEveryOrder(c.ratePercent, c.holdDays));
  return page;
}

InviteModel::InviteModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(gatewayInviteProvider, [this](const auto& value) {
    const auto l10n = currentAppLocalizations();
    failureText_.clear();
    if (const auto* summary = value.valueOrNull()) {
      page_ = invitePageOf(*summary, *l10n);
      state_ = summary->codes.empty() ? State::Empty : State::Loaded;
    } else if (value.kind() == std::decay_t<decltype(value)>::Kind::error) {
      // The old code, link and rows go, so a failure never stands beside stale figures.
      page_ = {};
      state_ = State::Failed;
      failureText_ = views::gatewayErrorText(value.error(), *l10n);
    } else {
      // The page is left as it was, so a reload after a loaded page keeps its rows while the state
      // says Loading.
      state_ = State::Loading;
    }
    rows_.set(page_.rows);
    emit changed();
  });
}

void InviteModel::retry() { container().invalidate(gatewayInviteProvider); }

void InviteModel::copyCode() { copy(page_.code); }

void InviteModel::copyLink() { copy(page_.link); }

void InviteModel::copy(const std::string& text) {
  if (text.empty()) return;
  try {
    container().read(actionPortsProvider)->desktop.setClipboard(text);
  } catch (const std::exception& e) {
    // Nothing to tell the user beyond the missing notice; the log says why.
    qWarning("Copying the invitation failed: %s", e.what());
    // Leaving here keeps the success notice from following a failed write.
    return;
  }
  const auto l10n = currentAppLocalizations();
  if (globalState().messenger && l10n)
    globalState().messenger->showNotifier(l10n->copySuccess().toStdString());
}

}  // namespace tw::invite

#include "moc_invite_model.cpp"
