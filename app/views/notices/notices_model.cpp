#include "notices_model.h"

#include "gateway/gateway_time.h"
#include "l10n/app_localizations.h"
#include "notice_text.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/gateway_failure_alert.h"

namespace tw::views {

namespace {

QString subtitle(const gateway::GatewayNotice& notice) {
  QStringList parts;
  const QString date = noticeDate(notice);
  const QString summary = QString::fromStdString(notice.summary).trimmed();
  if (!date.isEmpty()) parts << date;
  if (!summary.isEmpty()) parts << summary;
  return parts.join(QStringLiteral(" · "));
}

QString isoOrEmpty(const std::optional<gateway::UtcTime>& time) {
  return time ? QString::fromStdString(gateway::formatIsoUtc(*time)) : QString();
}

std::optional<gateway::UtcTime> timeOf(const QVariant& value) {
  const QString text = value.toString();
  if (text.isEmpty()) return std::nullopt;
  return gateway::parseIsoTime(text.toStdString());
}

}  // namespace

QVariantMap noticeToMap(const gateway::GatewayNotice& notice) {
  return {{QStringLiteral("id"), QString::fromStdString(notice.id)},
          {QStringLiteral("title"), QString::fromStdString(notice.title)},
          {QStringLiteral("summary"), QString::fromStdString(notice.summary)},
          {QStringLiteral("hasContent"), notice.content.has_value()},
          {QStringLiteral("content"), QString::fromStdString(notice.content.value_or(""))},
          {QStringLiteral("createdAt"), isoOrEmpty(notice.createdAt)},
          {QStringLiteral("updatedAt"), isoOrEmpty(notice.updatedAt)}};
}

gateway::GatewayNotice noticeFromMap(const QVariantMap& map) {
  gateway::GatewayNotice n;
  n.id = map.value(QStringLiteral("id")).toString().toStdString();
  n.title = map.value(QStringLiteral("title")).toString().toStdString();
  n.summary = map.value(QStringLiteral("summary")).toString().toStdString();
  if (map.value(QStringLiteral("hasContent")).toBool())
    n.content = map.value(QStringLiteral("content")).toString().toStdString();
  n.createdAt = timeOf(map.value(QStringLiteral("createdAt")));
  n.updatedAt = timeOf(map.value(QStringLiteral("updatedAt")));
  return n;
}

NoticesModel::NoticesModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  watch(gatewayNoticesProvider, [this](const auto& value) {
    items_.clear();
    notices_.clear();
    failureText_.clear();
    if (value.hasError() && !value.isLoading()) {
      status_ = QStringLiteral("failed");
      failureText_ = gatewayErrorText(value.error(), *currentAppLocalizations());
    } else if (value.isLoading()) {
      status_ = QStringLiteral("loading");
    } else {
      const auto* page = value.valueOrNull();
      if (page && *page) notices_ = (*page)->items;
      for (const gateway::GatewayNotice& n : notices_)
        items_.push_back(QVariantMap{{QStringLiteral("id"), QString::fromStdString(n.id)},
                                     {QStringLiteral("title"), QString::fromStdString(n.title)},
                                     {QStringLiteral("subtitle"), subtitle(n)}});
      status_ = notices_.empty() ? QStringLiteral("empty") : QStringLiteral("loaded");
    }
    emit changed();
  });
}

void NoticesModel::retry() { container().invalidate(gatewayNoticesProvider); }

QVariantMap NoticesModel::notice(int row) const {
  if (row < 0 || row >= static_cast<int>(notices_.size())) return {};
  return noticeToMap(notices_[static_cast<std::size_t>(row)]);
}

}  // namespace tw::views
