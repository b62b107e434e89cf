// NoticesModel: the notice list page: loading, empty, the notices, or the failure with a retry.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "viewkit/view_model.h"

namespace tw::views {

class NoticesModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "loading", "empty", "loaded" or "failed".
  Q_PROPERTY(QString status READ status NOTIFY changed)
  // [{ id, title, subtitle }] in the service's order.
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed)

 public:
  explicit NoticesModel(QObject* parent = nullptr);

  QString status() const { return status_; }
  QVariantList items() const { return items_; }
  QString failureText() const { return failureText_; }

  Q_INVOKABLE void retry();
  // The notice at the row, as the detail page takes it.
  Q_INVOKABLE QVariantMap notice(int row) const;

 signals:
  void changed();

 private:
  QString status_ = QStringLiteral("loading");
  QVariantList items_;
  QString failureText_;
  std::vector<gateway::GatewayNotice> notices_;
};

// A notice as a QML map ({ id, title, summary, content, hasContent, createdAt, updatedAt } with
// times as ISO texts) and back.
QVariantMap noticeToMap(const gateway::GatewayNotice& notice);
gateway::GatewayNotice noticeFromMap(const QVariantMap& map);

}  // namespace tw::views
