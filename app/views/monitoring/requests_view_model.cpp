/*
 * Shows the container's request list as table or card rows. A change in the list passes through
 * the throttle to update, waits there for the route to settle, and then goes into list_ and on to
 * republish, which sorts, keys and stripes the records for rows_. Searches and keyword edits skip
 * both waits and republish directly. Each row is identified by its record's sequence number, which
 * detail later uses to find the record again.
 */
#include "views/monitoring/requests_view_model.h"

#include "providers/app/list_holders.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "views/monitoring/detail_rows.h"
#include "views/monitoring/monitoring_texts.h"
#include "views/monitoring/sequenced_sort.h"
#include "views/monitoring/keyword_texts.h"
#include "views/monitoring/scroll_label.h"
#include "base/display_format.h"

namespace tw::monitoring {

RequestsViewModel::RequestsViewModel(QObject* parent) : RequestsViewModel(nullptr, parent) {}

RequestsViewModel::RequestsViewModel(state::Container* container, QObject* parent)
    : RecordTableViewModel(container, parent, "requests",
                           [](double w, double time, const HeaderWidth& header) {
                             return trackerInfoColumns(false, w, false, header, time);
                           }),
      throttle_([this] { update(); }) {
  // The override can be called here but not from the base constructor, where republish is still
  // pure virtual. It gives the page a valid empty list before a container is bound.
  republish();
  // The lists are the container's: a page made in QML knows it once its scope does.
  whenBound([this](state::Container& c) {
    // Shows what the list already holds; the listener below then reports later changes.
    list_.setList(c.read(requestsProvider));
    republish();
    // The callback ignores the lists it is given and only marks a change, since update reads the
    // current list itself.
    subscription_ =
        c.listen(requestsProvider, [this](const FixedList<TrackerInfo>*,
                                          const FixedList<TrackerInfo>&) { throttle_.changed(); });
  });
}

QStringList RequestsViewModel::keywords() const { return keywordTexts(list_.keywords()); }

void RequestsViewModel::search(const QString& query) {
  list_.search(query.toStdString());
  republish();
}

void RequestsViewModel::setKeywords(const QStringList& keywords) {
  list_.setKeywords(keywordsFrom(keywords));
  republish();
}

void RequestsViewModel::addKeyword(const QString& keyword) {
  auto next = withKeyword(list_.keywords(), keyword);
  // Without a new keyword list the filter stays as it is and the rows are not rebuilt.
  if (!next) return;
  list_.setKeywords(std::move(*next));
  republish();
}

void RequestsViewModel::stopFollowing() {
  if (!list_.following()) return;
  list_.stopFollowing();
  // The rows stay as they are, so this is raised by hand rather than through republish.
  emit listChanged();
  emit followingChanged();
}

void RequestsViewModel::resumeFollowing() {
  if (list_.following()) return;
  // Takes the current list along, so requests that came while the user read older rows appear with
  // the republish.
  list_.resumeFollowing(container().read(requestsProvider));
  republish();
  emit followingChanged();
}

void RequestsViewModel::update() {
  // The list is read when the update runs, so a held one shows everything that came meanwhile.
  runHeld([this] {
    list_.setList(container().read(requestsProvider));
    republish();
  });
}

QString RequestsViewModel::timeAt(double fraction) const {
  // With 4 rows a fraction of 0.5 lands on 1.5, which rounds to row 2; an empty list gives -1 and
  // an empty text.
  const int row = scrollLabelRow(fraction, rows_.count());
  if (row < 0) return {};
  return QString::fromStdString(showFull(rows_.entryAt(row).source->start.value()));
}

QString RequestsViewModel::detailTitle() const {
  const auto l = currentAppLocalizations();
  return l ? l->details(l->request()) : QString();
}

QObject* RequestsViewModel::detail(const QString& rowId) {
  const std::string key = rowId.toStdString();
  // Searches the filtered list, so a row that a newer search has hidden gives null just like one
  // that was dropped.
  for (const auto& s : list_.shown()) {
    if (std::to_string(s.sequence) != key) continue;
    // Created without a parent: the caller has to take ownership.
    auto* model = new ui::TypedListModel<DetailRowRecord>(&DetailRowRecord::rowId);
    model->set(trackerDetailRows(*s.record));
    return model;
  }
  return nullptr;
}

void RequestsViewModel::republish() {
  RecordSorter<MonitorList<TrackerInfo>::Shown> sorter;
  // Only a table is sorted; cards keep the order of list_.
  const auto shown = table_.table() ? sortShown<TrackerInfo>(sorter, list_.shown(),
                                                             trackerSortColumns(table_.columns()),
                                                             table_.effectiveSort())
                                    : list_.shown();
  // The records shown point into the held list; each row shares it.
  const auto held = list_.held().items();
  // Each entry's pointer addresses one record but shares ownership of the whole held storage, so a
  // row stays valid after list_ moves on to newer storage.
  std::vector<TrackerRowModel::Entry> next;
  next.reserve(shown.size());
  // In a table rows 1, 3, 5 and so on are striped; cards are not striped.
  for (size_t i = 0; i < shown.size(); ++i) {
    // Requests are keyed by their place in the runtime list: an id may come back.
    next.push_back({std::to_string(shown[i].sequence),
                    std::shared_ptr<const TrackerInfo>(held, shown[i].record),
                    table_.table() && i % 2 == 1});
  }
  // Read once, so that all rows of this pass measure their ages against the same moment.
  const int64_t now = wallMicros();
  const std::vector<RecordColumnSpec> none;
  const auto& columns = table_.table() ? table_.columns() : none;
  // The lambda copies the columns, although the name is a reference, so it does not depend on the
  // local empty vector or on later changes to table_.
  rows_.set(
      std::move(next),
      [columns, now](const TrackerRowModel::Entry& e) {
        TrackerRow row = trackerRowOf(*e.source, columns, now, e.striped);
        // Replaces the id with the sequence key, the form detail compares against.
        row.id = e.key;
        return row;
      },
      trackerTextsContext(columns, now));
  emit listChanged();
}

}  // namespace tw::monitoring

#include "moc_requests_view_model.cpp"
