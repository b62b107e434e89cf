// NoticeDetailModel: the page of one notice: what the opener knew at once, the full text when it
// arrives, and a failure only while there is no text to show.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantMap>
#include <optional>

#include "gateway/gateway_content_records.h"
#include "viewkit/view_model.h"

namespace tw::views {

class NoticeDetailModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The notice as the opener knows it (NoticesModel.notice); set once.
  Q_PROPERTY(QVariantMap notice READ notice WRITE setNotice NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString date READ date NOTIFY changed)
  Q_PROPERTY(QString body READ body NOTIFY changed)
  // Loading and nothing but the summary to show yet.
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed)

 public:
  explicit NoticeDetailModel(QObject* parent = nullptr);

  QVariantMap notice() const { return given_; }
  void setNotice(const QVariantMap& notice);
  QString title() const;
  QString date() const;
  QString body() const;
  bool loading() const { return loading_; }
  QString failureText() const { return failureText_; }

 signals:
  void changed();

 private:
  const gateway::GatewayNotice& shown() const { return loaded_ ? *loaded_ : opened_; }
  bool hasContent() const;

  QVariantMap given_;
  gateway::GatewayNotice opened_;
  std::optional<gateway::GatewayNotice> loaded_;
  bool loading_ = false;
  QString failureText_;
};

}  // namespace tw::views
