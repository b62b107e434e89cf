// ConnectionsViewModel: the live connections page: polls the core once a second while the page
// is really visible, ranks the answer by speed, filters it by chips and search, sorts it by a
// header column on wide pages, and closes one connection or all of them.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/record_sorter.h"
#include "common/tracker_speed_ranker.h"
#include "common/tracker_snapshot.h"
#include "models/app/list_view_state.h"
#include "ui/kit/lazy_record_model.h"
#include "views/monitoring/record_table_view_model.h"
#include "views/monitoring/tracker_rows.h"
#include "views/shared/active_polling.h"
#include "ui/kit/typed_list_model.h"

namespace tw::monitoring {

class ConnectionsViewModel : public RecordTableViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY listChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY listChanged FINAL)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY listChanged FINAL)
  Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged FINAL)

 public:
  explicit ConnectionsViewModel(QObject* parent = nullptr);
  ConnectionsViewModel(state::Container* container, QObject* parent);
  ~ConnectionsViewModel() override;

  QAbstractItemModel* rows() override { return &rows_; }
  const TrackerRowModel& rowModel() const { return rows_; }
  bool loaded() const { return loaded_; }
  bool searching() const { return state_.isSearching(); }
  int count() const { return rows_.count(); }
  QStringList keywords() const;
  bool polling() const { return polling_.polling(); }
  const widgets::ActivePolling& activePolling() const { return polling_; }
  // The ranked snapshot last applied, before chips and search.
  const std::vector<TrackerInfo>& ranked() const { return *state_.items; }

  // The page's visibility: shown after its first frame, the application in the foreground,
  // the page active.
  Q_INVOKABLE void setShown(bool shown);
  Q_INVOKABLE void setAppResumed(bool resumed);
  Q_INVOKABLE void setPageActive(bool active);

  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void setKeywords(const QStringList& keywords);
  // Adds a chip unless it is there already.
  Q_INVOKABLE void addKeyword(const QString& keyword);
  Q_INVOKABLE void closeConnection(const QString& id);
  Q_INVOKABLE void closeAll();
  // The detail rows of a listed connection (a list model the sheet owns), or null.
  QObject* detail(const QString& id) override;

  // One answer as a poll shows it, at `nowMicros` on the scheduler's clock.
  void showConnections(const std::optional<std::vector<TrackerInfo>>& answer, int64_t nowMicros);
  // As above for a shared answer; the poll ranks on a worker and shows through this road too.
  void showConnections(const std::optional<TrackerSnapshot>& answer, int64_t nowMicros);

 signals:
  void listChanged();
  void pollingChanged();

 private:
  // The ranker's samples, shared with the worker that ranks a poll's answer.
  struct Ranking {
    std::mutex mutex;
    TrackerSpeedRanker ranker;
  };
  using Ranked = std::optional<TrackerSnapshot>;
  static TrackerSnapshot rankIn(Ranking& ranking, const std::vector<TrackerInfo>& answer,
                                int64_t now);

  async::Future<std::optional<TrackerSnapshot>> readConnections();
  // Reads, then ranks off the event loop; the answer's time is taken as it arrives.
  async::Future<Ranked> readRanked();
  void showRanked(const Ranked& ranked, std::uint64_t sequence);
  async::Future<void> refresh();
  void republish() override;
  QString detailTitle() const override;

  TrackerRowModel rows_;
  std::shared_ptr<Ranking> ranking_ = std::make_shared<Ranking>();
  std::uint64_t answers_ = 0;  // answers that arrived, the later shown last
  std::uint64_t shownAnswer_ = 0;
  RecordSorter<TrackerInfo> sorter_;
  TrackerInfosState state_;
  SearchCache searchCache_;
  bool loaded_ = false;
  bool releasing_ = false;  // a held answer is being shown
  widgets::ActivePolling polling_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::monitoring
