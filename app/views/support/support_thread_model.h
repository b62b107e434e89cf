// SupportThreadModel: one inquiry's thread: the ticket it was opened with until its own load
// arrives, the messages newest first, the reply being typed, and reply and close one at a time.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "gateway/gateway_content_records.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/operation.h"
#include "viewkit/view_model.h"
#include "views/support/support_rows.h"

namespace tw::support {

class SupportThreadModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The ticket the page opens with (SupportListModel.ticket, NewInquiryModel.sent); set once.
  Q_PROPERTY(QVariant ticket READ ticket WRITE setTicket NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool open READ open NOTIFY changed FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  // Newest first; roles as BubbleRow's fields.
  Q_PROPERTY(QAbstractItemModel* messages READ messages CONSTANT FINAL)
  // Reply and close, one at a time; a failure goes to the gateway alert.
  Q_PROPERTY(tw::ui::Operation* actionOperation READ actionOperation CONSTANT FINAL)
  Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY replyTextChanged FINAL)
  // Why the typed reply cannot go; cleared as the reply changes.
  Q_PROPERTY(QString replyError READ replyError NOTIFY replyTextChanged FINAL)

 public:
  // Failed only when nothing was loaded before.
  enum class State { Loading, Failed, Messages };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<BubbleRow>;

  explicit SupportThreadModel(QObject* parent = nullptr) : SupportThreadModel(nullptr, parent) {}
  explicit SupportThreadModel(state::Container* container, QObject* parent = nullptr);
  ~SupportThreadModel() override;

  QVariant ticket() const { return given_; }
  void setTicket(const QVariant& ticket);
  QString title() const { return QString::fromStdString(shown().subject); }
  bool open() const { return shown().open; }
  State state() const { return state_; }
  QString failureText() const { return failureText_; }
  QAbstractItemModel* messages() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  bool busy() const { return action_.running(); }
  ui::Operation* actionOperation() { return &action_; }
  QString replyText() const { return replyText_; }
  void setReplyText(const QString& text);
  QString replyError() const { return replyError_; }

  Q_INVOKABLE void retry();
  // Sends the trimmed reply; nothing for an empty one or while busy. The field clears only once
  // the service took it.
  Q_INVOKABLE void sendReply();
  // Asks first; a confirmation closes the inquiry.
  Q_INVOKABLE void askClose();
  Q_INVOKABLE void close();

 signals:
  void changed();
  void replyTextChanged();

 private:
  const gateway::GatewayTicket& shown() const { return loaded_ ? *loaded_ : opened_; }
  void showRows();
  // Busy while the action runs; a failure goes to the gateway alert.
  void guard(std::function<async::Future<void>()> action);

  QVariant given_;
  gateway::GatewayTicket opened_;
  std::optional<gateway::GatewayTicket> loaded_;
  State state_ = State::Loading;
  QString failureText_;
  RowModel rows_{&BubbleRow::id};
  ui::Operation action_;
  QString replyText_;
  QString replyError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::support
