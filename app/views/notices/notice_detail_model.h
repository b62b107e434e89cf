// NoticeDetailModel: the page of one notice: what the opener knew at once, the full text when it
// arrives, and a failure only while there is no text to show.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <optional>

#include "gateway/gateway_content_records.h"
#include "viewkit/view_model.h"
#include "views/notices/notices_model.h"

namespace tw::views {

class NoticeDetailModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The list the notice was opened from and the notice's id there; the page opens once both
  // are set, and only once.
  Q_PROPERTY(tw::views::NoticesModel* opener READ opener WRITE setOpener NOTIFY openerChanged FINAL)
  Q_PROPERTY(QString noticeId READ noticeId WRITE setNoticeId NOTIFY openerChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString date READ date NOTIFY changed FINAL)
  Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  // The failure's text while the state is Failed.
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)

 public:
  // Loading: nothing but the summary to show yet. Failed: the load failed with no text to show.
  enum class State { Loading, Failed, Shown };
  Q_ENUM(State)

  explicit NoticeDetailModel(QObject* parent = nullptr);

  NoticesModel* opener() const { return opener_; }
  void setOpener(NoticesModel* opener);
  QString noticeId() const { return noticeId_; }
  void setNoticeId(const QString& id);
  // Opens the page on what the opener knows of the notice, then follows the full one.
  void open(const gateway::GatewayNotice& notice);
  QString title() const;
  QString date() const;
  QString body() const;
  State state() const { return state_; }
  bool loading() const { return state_ == State::Loading; }
  QString failureText() const { return failureText_; }

 signals:
  void openerChanged();
  void changed();

 private:
  void openFromOpener();
  const gateway::GatewayNotice& shown() const { return loaded_ ? *loaded_ : opened_; }
  bool hasContent() const;

  QPointer<NoticesModel> opener_;
  QString noticeId_;
  bool open_ = false;
  gateway::GatewayNotice opened_;
  std::optional<gateway::GatewayNotice> loaded_;
  State state_ = State::Shown;
  QString failureText_;
};

}  // namespace tw::views
