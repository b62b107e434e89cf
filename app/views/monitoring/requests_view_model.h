// RequestsViewModel: the recent requests page: follows the bounded runtime list of requests with
// one update per 300 ms, keeps what the list dropped while the user reads older rows, and filters
// and sorts like the connections page (newest at the end).
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "common/monitor_list.h"
#include "common/record_sorter.h"
#include "platform/state/subscription.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/monitoring/record_table_state.h"
#include "views/monitoring/throttled_update.h"
#include "views/monitoring/tracker_rows.h"

namespace tw::monitoring {

inline constexpr size_t kHeldRequests = 4000;

class RequestsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(bool searching READ searching NOTIFY listChanged)
  Q_PROPERTY(int count READ count NOTIFY listChanged)
  Q_PROPERTY(bool following READ following NOTIFY listChanged)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY listChanged)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY tableChanged)
  Q_PROPERTY(bool table READ table NOTIFY tableChanged)
  Q_PROPERTY(tw::ui::TableColumnModel* columns READ columns CONSTANT)
  // The close button's column, -1 when there is none.
  Q_PROPERTY(int actionColumn READ actionColumn NOTIFY tableChanged)
  Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
  Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY sortChanged)

 public:
  explicit RequestsViewModel(QObject* parent = nullptr);
  RequestsViewModel(state::Container* container, QObject* parent);

  QAbstractItemModel* rows() { return &rows_; }
  const TrackerRowModel& rowModel() const { return rows_; }
  bool searching() const { return list_.searching(); }
  int count() const { return rows_.count(); }
  bool following() const { return list_.following(); }
  QStringList keywords() const;
  double width() const { return table_.width(); }
  void setWidth(double width);
  bool table() const { return table_.table(); }
  ui::TableColumnModel* columns() { return table_.columnModel(); }
  int actionColumn() const { return table_.actionColumn(); }
  QString sortColumn() const;
  bool sortDescending() const;
  bool updatePending() const { return throttle_.pending(); }

  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void setKeywords(const QStringList& keywords);
  Q_INVOKABLE void addKeyword(const QString& keyword);
  Q_INVOKABLE void sortBy(const QString& columnId);
  // The dragged column widths, once a drag ends or a reset happens.
  Q_INVOKABLE void saveWidths();
  // The key of the row at a table row, "" past the end.
  Q_INVOKABLE QString keyAt(int row) const;
  // The user scrolled away from the end / back to it.
  Q_INVOKABLE void stopFollowing();
  Q_INVOKABLE void resumeFollowing();
  Q_INVOKABLE QObject* detail(const QString& rowId);
  Q_INVOKABLE void copy(const QString& text);

 signals:
  void listChanged();
  void tableChanged();
  void sortChanged();

 private:
  void update();
  void republish();

  TrackerRowModel rows_;
  MonitorList<TrackerInfo> list_{kHeldRequests};
  RecordTableState table_;
  ThrottledUpdate throttle_;
  state::Subscription subscription_;
};

}  // namespace tw::monitoring
