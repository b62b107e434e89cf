#include "views/monitoring/connections_view_model.h"

#include <QGuiApplication>

#include "actions/monitoring_core.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/async/worker_pool.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/errors/core_failure.h"
#include "views/monitoring/detail_rows.h"
#include "views/monitoring/monitoring_texts.h"
#include "views/monitoring/keyword_texts.h"

namespace tw::monitoring {

ConnectionsViewModel::ConnectionsViewModel(QObject* parent)
    : ConnectionsViewModel(nullptr, parent) {}

ConnectionsViewModel::ConnectionsViewModel(state::Container* container, QObject* parent)
    : RecordTableViewModel(container, parent, "connections",
                           [](double w, double time, const HeaderWidth& header) {
                             return trackerInfoColumns(true, w, true, header, time);
                           }),
      polling_(async::Scheduler::require(),
               [this](widgets::ActivePolling::IsCurrent isCurrent) {
                 std::weak_ptr<char> alive = life_;
                 const std::uint64_t sequence = ++answers_;
                 return readRanked().then([this, alive, isCurrent, sequence](const Ranked& ranked) {
                   if (alive.expired() || !isCurrent()) return;
                   showRanked(ranked, sequence);
                 });
               },
               {std::chrono::milliseconds(1000), true, "ConnectionsViewModel"}) {
  // Resumed until the application reports a state; only "active" counts as resumed after that.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { setAppResumed(s == Qt::ApplicationActive); });
}

ConnectionsViewModel::~ConnectionsViewModel() {
  life_.reset();
  polling_.dispose();
}

QStringList ConnectionsViewModel::keywords() const { return keywordTexts(state_.keywords); }

void ConnectionsViewModel::setShown(bool shown) {
  polling_.setShown(shown);
  emit pollingChanged();
}
void ConnectionsViewModel::setAppResumed(bool resumed) {
  polling_.setAppResumed(resumed);
  emit pollingChanged();
}
void ConnectionsViewModel::setPageActive(bool active) {
  polling_.setPageActive(active);
  emit pollingChanged();
}

void ConnectionsViewModel::search(const QString& query) {
  if (state_.query == query.toStdString()) return;
  state_.query = query.toStdString();
  republish();
}

void ConnectionsViewModel::setKeywords(const QStringList& keywords) {
  auto next = keywordsFrom(keywords);
  if (next == state_.keywords) return;
  state_.keywords = std::move(next);
  republish();
}

void ConnectionsViewModel::addKeyword(const QString& keyword) {
  auto next = withKeyword(state_.keywords, keyword);
  if (!next) return;
  state_.keywords = std::move(*next);
  republish();
}

async::Future<std::optional<TrackerSnapshot>> ConnectionsViewModel::readConnections() {
  auto core = container().read(monitoringCoreProvider);
  return core->getConnectionsSnapshot()
      .then([](const TrackerSnapshot& list) { return std::optional<TrackerSnapshot>(list); })
      .catchError([](std::exception_ptr error) {
        commonPrint().log("updateConnections error: " + compactError(error),
                          coreFailureLevel(error));
        return std::optional<TrackerSnapshot>();
      });
}

TrackerSnapshot ConnectionsViewModel::rankIn(Ranking& ranking,
                                             const std::vector<TrackerInfo>& answer, int64_t now) {
  std::lock_guard lock(ranking.mutex);
  return shareRecords(ranking.ranker.rank(answer, now));
}

async::Future<ConnectionsViewModel::Ranked> ConnectionsViewModel::readRanked() {
  std::weak_ptr<char> alive = life_;
  return readConnections().then(
      [alive,
       ranking = ranking_](const std::optional<TrackerSnapshot>& answer) -> async::Future<Ranked> {
        if (!answer || alive.expired()) return async::makeReadyFuture(Ranked());
        const int64_t now = schedulerMicros();
        // In the lane the answer was read in: each poll reuses what the last one freed.
        return async::WorkerPool::shared()
            .runInLane([now](std::shared_ptr<Ranking> r,
                             TrackerSnapshot snapshot) { return rankIn(*r, *snapshot, now); },
                       ranking, *answer)
            .then([](const TrackerSnapshot& ranked) { return Ranked(ranked); });
      });
}

void ConnectionsViewModel::showConnections(const std::optional<std::vector<TrackerInfo>>& answer,
                                           int64_t now) {
  showConnections(answer ? std::optional<TrackerSnapshot>(
                               std::make_shared<const std::vector<TrackerInfo>>(*answer))
                         : std::nullopt,
                  now);
}

void ConnectionsViewModel::showConnections(const std::optional<TrackerSnapshot>& answer,
                                           int64_t now) {
  Ranked ranked;
  if (answer) ranked = rankIn(*ranking_, **answer, now);
  showRanked(ranked, ++answers_);
}

void ConnectionsViewModel::showRanked(const Ranked& ranked, std::uint64_t sequence) {
  // The first answer shows at once; later ones wait while the page's route, or a sheet over it,
  // moves, and only the newest runs once it has settled.
  if (loaded_ && hasHold() && !releasing_) {
    runHeld([this, ranked, sequence] {
      releasing_ = true;
      showRanked(ranked, sequence);
      releasing_ = false;
    });
    return;
  }
  const bool first = !loaded_;
  loaded_ = true;
  // An earlier answer ranked late never replaces a later one.
  const bool fresh = ranked && sequence > shownAnswer_;
  if (fresh) {
    shownAnswer_ = sequence;
    state_.items = *ranked;
    searchCache_.clear();
  }
  if (fresh || first) republish();
}

async::Future<void> ConnectionsViewModel::refresh() {
  std::weak_ptr<char> alive = life_;
  const std::uint64_t sequence = ++answers_;
  return readRanked().then([this, alive, sequence](const Ranked& ranked) {
    if (alive.expired()) return;
    showRanked(ranked, sequence);
  });
}

void ConnectionsViewModel::closeConnection(const QString& id) {
  auto core = container().read(monitoringCoreProvider);
  std::weak_ptr<char> alive = life_;
  // A failed close is the uncaught-error handler's, not the user's: the future is dropped
  // unobserved, no refresh runs, and the next poll shows what the core really holds.
  core->closeConnection(id.toStdString()).then([this, alive]() -> async::Future<void> {
    if (alive.expired()) return async::makeReadyFuture();
    return refresh();
  });
}

void ConnectionsViewModel::closeAll() {
  auto core = container().read(monitoringCoreProvider);
  // Not awaited: the refresh may still list connections the core is closing; the next poll
  // shows the result.
  // A refusal goes to the handler of uncaught errors, as a single close's does.
  core->closeConnections();
  refresh().ignore();
}

QObject* ConnectionsViewModel::detail(const QString& id) {
  const std::string key = id.toStdString();
  const auto& items = *state_.items;
  const auto it =
      std::find_if(items.begin(), items.end(), [&](const TrackerInfo& t) { return t.id == key; });
  if (it == items.end()) return nullptr;
  auto* model = new ui::TypedListModel<DetailRowRecord>(&DetailRowRecord::rowId);
  model->set(trackerDetailRows(*it));
  return model;
}

QString ConnectionsViewModel::detailTitle() const {
  const auto l = currentAppLocalizations();
  return l ? l->details(l->connection()) : QString();
}

void ConnectionsViewModel::republish() {
  const auto filtered = state_.list(&searchCache_);
  // The rows point into the list itself in the sorted order: no record is copied.
  const auto order = table_.table() ? sorter_.rank(filtered, trackerSortColumns(table_.columns()),
                                                   table_.effectiveSort(), false)
                                    : nullptr;
  // Only the rows a view reads are built; the others wait as their records.
  std::vector<TrackerRowModel::Entry> next;
  next.reserve(filtered->size());
  for (size_t i = 0; i < filtered->size(); ++i) {
    const TrackerInfo& r = (*filtered)[order ? (*order)[i] : i];
    next.push_back(
        {r.id, std::shared_ptr<const TrackerInfo>(filtered, &r), table_.table() && i % 2 == 1});
  }
  const int64_t now = wallMicros();
  const std::vector<RecordColumnSpec> none;
  const auto& columns = table_.table() ? table_.columns() : none;
  rows_.set(
      std::move(next),
      [columns, now](const TrackerRowModel::Entry& e) {
        return trackerRowOf(*e.source, columns, now, e.striped);
      },
      trackerTextsContext(columns, now));
  emit listChanged();
}

}  // namespace tw::monitoring

#include "moc_connections_view_model.cpp"
