#include "notice_detail_model.h"

#include "l10n/app_localizations.h"
#include "notice_text.h"
#include "notices_model.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/gateway_failure_alert.h"

namespace tw::views {

NoticeDetailModel::NoticeDetailModel(QObject* parent) : ui::ViewModel(nullptr, parent) {}

void NoticeDetailModel::setNotice(const QVariantMap& notice) {
  if (!given_.isEmpty()) return;
  given_ = notice;
  opened_ = noticeFromMap(notice);
  emit changed();
  if (opened_.id.empty()) return;
  watch(gatewayNoticeProvider(opened_.id), [this](const auto& value) {
    if (const auto* n = value.valueOrNull()) loaded_ = *n;
    loading_ = value.isLoading() && !hasContent();
    failureText_.clear();
    if (value.hasError() && !value.isLoading() && !hasContent())
      failureText_ = gatewayErrorText(value.error(), *currentAppLocalizations());
    emit changed();
  });
}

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
