/*
 * Follows the provider of the notice list and turns each update into a state, the rows and a
 * failure text. It keeps the notices behind the rows, so the detail page can start from one of
 * them by id.
 */
#include "notices_model.h"

#include "l10n/app_localizations.h"
#include "notice_text.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/view_requests.h"

namespace tw::views {

namespace {

// Empty parts are left out, so a notice without a date shows its summary with no stray separator.
std::string subtitle(const gateway::GatewayNotice& notice) {
  QStringList parts;
  const QString date = noticeDate(notice);
  const QString summary = QString::fromStdString(notice.summary).trimmed();
  if (!date.isEmpty()) parts << date;
  if (!summary.isEmpty()) parts << summary;
  return parts.join(QStringLiteral(" · ")).toStdString();
}

}  // namespace

NoticesModel::NoticesModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  watch(gatewayNoticesProvider, [this](const auto& value) {
    // Each update starts from nothing, so while loading or failed there are no rows and noticeOf
    // finds no notice.
    notices_.clear();
    failureText_.clear();
    if (value.hasError() && !value.isLoading()) {
      state_ = State::Failed;
      failureText_ = gatewayErrorText(value.error(), *currentAppLocalizations());
    } else if (value.isLoading()) {
      state_ = State::Loading;
    } else {
      const auto* page = value.valueOrNull();
      // The page itself can be null even when a value is present; that counts as an empty list.
      if (page && *page) notices_ = (*page)->items;
      state_ = notices_.empty() ? State::Empty : State::Loaded;
    }
    std::vector<NoticeRow> rows;
    rows.reserve(notices_.size());
    for (const gateway::GatewayNotice& n : notices_) rows.push_back({n.id, n.title, subtitle(n)});
    // The rows are replaced before the signal, so a listener that reacts to the new state already
    // finds them.
    items_.set(std::move(rows));
    emit changed();
  });
}

void NoticesModel::retry() { container().invalidate(gatewayNoticesProvider); }

void NoticesModel::openNotice(const QString& id) {
  ViewArgs args;
  args.key = id;
  // The detail page gets this model along with the id, to look up what is already known.
  args.model = this;
  container().read(viewRequestsProvider)->open(PageId::NoticeDetail, args).ignore();
}

std::optional<gateway::GatewayNotice> NoticesModel::noticeOf(const std::string& id) const {
  for (const gateway::GatewayNotice& n : notices_)
    if (n.id == id) return n;
  return std::nullopt;
}

}  // namespace tw::views

#include "moc_notices_model.cpp"
