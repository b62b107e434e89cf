/*
 * Shows a notice in two steps: first the copy the opener's list holds, then the full one from the
 * provider. The opener and the id can be set in either order, since each setter tries to open and
 * nothing happens until both are there. Once open, the page ignores further changes to either.
 */
#include "notice_detail_model.h"

#include "l10n/app_localizations.h"
#include "notice_text.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/gateway_failure_alert.h"

namespace tw::views {

NoticeDetailModel::NoticeDetailModel(QObject* parent) : ui::ViewModel(nullptr, parent) {}

void NoticeDetailModel::setOpener(NoticesModel* opener) {
  if (open_ || opener == opener_) return;
  opener_ = opener;
  emit openerChanged();
  openFromOpener();
}

void NoticeDetailModel::setNoticeId(const QString& id) {
  if (open_ || id == noticeId_) return;
  noticeId_ = id;
  emit openerChanged();
  openFromOpener();
}

void NoticeDetailModel::openFromOpener() {
  if (!opener_ || noticeId_.isEmpty()) return;
  const std::string id = noticeId_.toStdString();
  gateway::GatewayNotice known;
  known.id = id;
  // A notice that left the list meanwhile still opens by its id: the full one follows.
  open(opener_->noticeOf(id).value_or(known));
}

void NoticeDetailModel::open(const gateway::GatewayNotice& notice) {
  if (open_) return;
  open_ = true;
  opened_ = notice;
  emit changed();
  // Without an id there is nothing to follow, so the page stays on the given notice in the Shown
  // state.
  if (opened_.id.empty()) return;
  watch(gatewayNoticeProvider(opened_.id), [this](const auto& value) {
    // A value without data leaves the last loaded notice in place, so its text survives a later
    // reload or failure.
    if (const auto* n = value.valueOrNull()) loaded_ = *n;
    failureText_.clear();
    state_ = State::Shown;
    // Loading is tested before the error, so a new attempt after a failure shows as Loading. With
    // text present, neither state is entered.
    if (value.isLoading() && !hasContent()) {
      state_ = State::Loading;
    } else if (value.hasError() && !value.isLoading() && !hasContent()) {
      state_ = State::Failed;
      failureText_ = gatewayErrorText(value.error(), *currentAppLocalizations());
    }
    emit changed();
  });
}

// Only the full text counts: a summary alone, or content of nothing but spaces, is no content.
bool NoticeDetailModel::hasContent() const {
  return !QString::fromStdString(shown().content.value_or("")).trimmed().isEmpty();
}

QString NoticeDetailModel::title() const { return QString::fromStdString(shown().title); }

QString NoticeDetailModel::date() const { return noticeDate(shown()); }

QString NoticeDetailModel::body() const {
  const QString content = QString::fromStdString(shown().content.value_or("")).trimmed();
  if (content.isEmpty()) return QString::fromStdString(shown().summary).trimmed();
  return noticePlainText(content);
}

}  // namespace tw::views

#include "moc_notice_detail_model.cpp"
