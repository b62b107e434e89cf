// DnsQueriesViewModel: the DNS queries page: follows the runtime list of queries (one update per
// 300 ms, up to 6000 held while reading older ones), filters by tag chips and search, sorts from
// the end on wide pages, shows a query's details, and clears the core's DNS cache.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "common/monitor_list.h"
#include "platform/state/subscription.h"
#include "ui/kit/typed_list_model.h"
#include "views/monitoring/dns_rows.h"
#include "views/monitoring/record_table_view_model.h"
#include "views/monitoring/throttled_update.h"

namespace tw::monitoring {

inline constexpr size_t kHeldDnsQueries = 6000;

class DnsQueriesViewModel : public RecordTableViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool searching READ searching NOTIFY listChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY listChanged FINAL)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY listChanged FINAL)

 public:
  explicit DnsQueriesViewModel(QObject* parent = nullptr);
  DnsQueriesViewModel(state::Container* container, QObject* parent);
  ~DnsQueriesViewModel() override;

  QAbstractItemModel* rows() override { return &rows_; }
  const DnsRowModel& rowModel() const { return rows_; }
  bool searching() const { return list_.searching(); }
  int count() const { return rows_.count(); }
  bool following() const override { return list_.following(); }
  QStringList keywords() const;

  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void setKeywords(const QStringList& keywords);
  Q_INVOKABLE void addKeyword(const QString& keyword);
  void stopFollowing() override;
  void resumeFollowing() override;
  QObject* detail(const QString& rowId) override;
  // The full time of the shown row a floating scrollbar's thumb at `fraction` (0..1) names.
  Q_INVOKABLE QString timeAt(double fraction) const;
  // Says "DNS cache cleared" or "Failed to clear DNS cache"; never an exception's text.
  Q_INVOKABLE void clearDnsCache();

 signals:
  void listChanged();

 private:
  void update();
  void republish() override;
  QString detailTitle() const override;

  DnsRowModel rows_;
  MonitorList<DnsQuery> list_{kHeldDnsQueries};
  ThrottledUpdate throttle_;
  state::Subscription subscription_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::monitoring
