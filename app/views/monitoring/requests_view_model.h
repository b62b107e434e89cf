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
#include "views/monitoring/record_table_view_model.h"
#include "views/monitoring/throttled_update.h"
#include "views/monitoring/tracker_rows.h"

namespace tw::monitoring {

inline constexpr size_t kHeldRequests = 4000;

class RequestsViewModel : public RecordTableViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool searching READ searching NOTIFY listChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY listChanged FINAL)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY listChanged FINAL)

 public:
  explicit RequestsViewModel(QObject* parent = nullptr);
  RequestsViewModel(state::Container* container, QObject* parent);

  QAbstractItemModel* rows() override { return &rows_; }
  const TrackerRowModel& rowModel() const { return rows_; }
  bool searching() const { return list_.searching(); }
  int count() const { return rows_.count(); }
  bool following() const override { return list_.following(); }
  QStringList keywords() const;
  bool updatePending() const { return throttle_.pending(); }

  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void setKeywords(const QStringList& keywords);
  Q_INVOKABLE void addKeyword(const QString& keyword);
  // The user scrolled away from the end / back to it.
  void stopFollowing() override;
  void resumeFollowing() override;
  QObject* detail(const QString& rowId) override;
  // The start time of the shown row a floating scrollbar's thumb at `fraction` (0..1) names.
  Q_INVOKABLE QString timeAt(double fraction) const;

 signals:
  void listChanged();

 private:
  void update();
  void republish() override;
  QString detailTitle() const override;

  TrackerRowModel rows_;
  MonitorList<TrackerInfo> list_{kHeldRequests};
  ThrottledUpdate throttle_;
  state::Subscription subscription_;
};

}  // namespace tw::monitoring
