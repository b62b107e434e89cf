// LogListModel: the in-memory log (logsProvider) as a QML list, oldest first, updated once per
// frame.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "base/fixed_list.h"
#include "models/app/log_entry.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "viewkit/ring_list_model.h"

namespace tw::ui {

class LogListModel : public RingListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page's view model")

 public:
  enum Role {
    LevelRole = Qt::UserRole + 1,  // [level] "debug", "info", "warning", "error" or "silent"
    PayloadRole,                   // [payload] the line
    DateTimeRole,                  // [dateTime] when it was logged, as the log shows it
  };
  Q_ENUM(Role)

  // The container must outlive the model.
  explicit LogListModel(state::Container& container, QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  FixedList<Log> held_;
  state::Subscription subscription_;
};

}  // namespace tw::ui
