// SupportListModel: the inquiry list: loading, no inquiry yet, the inquiries in the service's
// order, or the failure with its retry.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/support/support_rows.h"

namespace tw::support {

class SupportListModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  // Keyed by ticket id; roles as TicketRow's fields.
  Q_PROPERTY(QAbstractItemModel* tickets READ tickets CONSTANT FINAL)

 public:
  enum class State { Loading, Empty, Loaded, Failed };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<TicketRow>;

  explicit SupportListModel(QObject* parent = nullptr) : SupportListModel(nullptr, parent) {}
  explicit SupportListModel(state::Container* container, QObject* parent = nullptr);

  State state() const { return state_; }
  QString failureText() const { return failureText_; }
  QAbstractItemModel* tickets() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }

  // Loads the list again.
  Q_INVOKABLE void retry();
  // The ticket of a row as the thread page takes it; invalid for an unknown id.
  Q_INVOKABLE QVariant ticket(const QString& id) const;
  // A row's thread; an unknown id opens nothing.
  Q_INVOKABLE void openThread(const QString& id);
  // A ticket's thread, opened on what is known of it.
  void openThread(const gateway::GatewayTicket& ticket);
  // The new inquiry's sheet; the inquiry it sends opens its thread from here.
  Q_INVOKABLE void startInquiry();

 signals:
  void changed();

 private:
  State state_ = State::Loading;
  QString failureText_;
  std::vector<gateway::GatewayTicket> tickets_;
  RowModel rows_{&TicketRow::id};
};

}  // namespace tw::support
