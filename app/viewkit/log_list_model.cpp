/*
 * Fills held_ from the provider once at construction and again on a requested frame after each
 * change, so data() answers from held_ and not from the provider.
 */
#include "viewkit/log_list_model.h"

#include "providers/app/list_holders.h"

namespace tw::ui {

LogListModel::LogListModel(state::Container& container, QObject* parent)
    : RingListModel(container.scheduler(), parent) {
  applyRing(held_, container.read(logsProvider));
  subscription_ =
      container.listen(logsProvider, [this](const FixedList<Log>*, const FixedList<Log>& next) {
        // The list is captured by value: the callback runs later, when the listener's reference
        // may be gone.
        requestFrame([this, next] { applyRing(held_, next); });
      });
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
  const Log* log = entryAt(held_, index);
  if (!log) return {};
  switch (role) {
    case LevelRole:
      return QString::fromStdString(std::string(Enum<LogLevel>::name(log->logLevel)));
    // Qt's default role answers the payload as well, though roleNames() gives it no name.
    case Qt::DisplayRole:
    case PayloadRole:
      return QString::fromStdString(log->payload);
    case DateTimeRole:
      return QString::fromStdString(log->dateTime);
    default:
      return {};
  }
}

QHash<int, QByteArray> LogListModel::roleNames() const {
  return {{LevelRole, "level"}, {PayloadRole, "payload"}, {DateTimeRole, "dateTime"}};
}

}  // namespace tw::ui

#include "moc_log_list_model.cpp"
