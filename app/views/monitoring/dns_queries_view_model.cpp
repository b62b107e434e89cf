/*
 * Keeps the DNS page's rows in step with the runtime query list. A change of the provider only
 * pokes the throttle; when that fires, the list is read again and republished. Search, chips and
 * resuming change the followed list first and then go through the same republish, which sorts,
 * stripes and hands the entries to the row model. Row ids are the list's sequence numbers, and the
 * detail lookup relies on that. Clearing the cache runs apart from this and reports through
 * notices.
 */
#include "views/monitoring/dns_queries_view_model.h"

#include "actions/monitoring_core.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "l10n/app_localizations.h"
#include "providers/app/list_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/errors/core_failure.h"
#include "views/monitoring/detail_rows.h"
#include "views/monitoring/monitoring_texts.h"
#include "views/monitoring/sequenced_sort.h"
#include "views/monitoring/keyword_texts.h"
#include "views/monitoring/scroll_label.h"
#include "base/display_format.h"

namespace tw::monitoring {

namespace {
// Builds the sheet from the same row texts the table uses, followed by an error section when there
// is one and the answers.
std::vector<DetailRowRecord> dnsDetailRows(const DnsQuery& q) {
  const auto l = currentAppLocalizations();
  auto t = [&](QString (AppLocalizations::*get)() const) {
    return l ? ((*l).*get)().toStdString() : std::string();
  };
  std::vector<DetailRowRecord> rows;
  std::string section = t(&AppLocalizations::basicInfo);
  auto add = [&](const std::string& label, const std::string& value) {
    if (value.empty()) return;
    rows.push_back({section + "/" + label, section, label, value, value, {}, false});
  };
  // Sequence 0 and no columns: just the time, initiator and delay texts are taken from this row,
  // so no cells need filling.
  const DnsRow row = dnsRowOf(q, 0, {}, false);
  add(t(&AppLocalizations::time), row.fullTime);
  add(t(&AppLocalizations::domain), q.domain);
  add(t(&AppLocalizations::recordType), q.type);
  add(t(&AppLocalizations::initiator), row.initiator);
  add(t(&AppLocalizations::source), q.upstream);
  add(t(&AppLocalizations::cache), q.cached ? t(&AppLocalizations::yes) : t(&AppLocalizations::no));
  add(t(&AppLocalizations::responseCode), q.rcode);
  add(t(&AppLocalizations::delay), row.delayText);
  // The error text goes into the label with an empty value, and the copy text is set separately so
  // a tap still copies it.
  if (!q.error.empty()) {
    section = t(&AppLocalizations::error);
    rows.push_back({section + "/error", section, q.error, "", q.error, {}, true});
  }
  section = t(&AppLocalizations::answers);
  // Ids use the index, not the text, so two equal answers still get different ids: the second
  // answer's id ends in "/1".
  for (size_t i = 0; i < q.answers.size(); ++i)
    rows.push_back(
        {section + "/" + std::to_string(i), section, q.answers[i], "", q.answers[i], {}, false});
  return rows;
}
}  // namespace

DnsQueriesViewModel::DnsQueriesViewModel(QObject* parent) : DnsQueriesViewModel(nullptr, parent) {}

DnsQueriesViewModel::DnsQueriesViewModel(state::Container* container, QObject* parent)
    : RecordTableViewModel(container, parent, "dns",
                           [](double w, double time, const HeaderWidth& header) {
                             return dnsQueryColumns(w >= 1000, time, header);
                           }),
      throttle_([this] { update(); }) {
  // Publishes once before a container is bound, so this first pass must not read from it.
  republish();
  // The lists are the container's: a page made in QML knows it once its scope does.
  whenBound([this](state::Container& c) {
    list_.setList(c.read(dnsQueriesProvider));
    republish();
    // The listener ignores the delivered list; update reads the provider afresh, so several
    // changes can end in one read.
    subscription_ = c.listen(
        dnsQueriesProvider,
        [this](const FixedList<DnsQuery>*, const FixedList<DnsQuery>&) { throttle_.changed(); });
  });
}

// Expires the weak pointer held by a pending cache clear, whose answer then shows no notice.
DnsQueriesViewModel::~DnsQueriesViewModel() { life_.reset(); }

QStringList DnsQueriesViewModel::keywords() const { return keywordTexts(list_.keywords()); }

void DnsQueriesViewModel::search(const QString& query) {
  list_.search(query.toStdString());
  republish();
}

void DnsQueriesViewModel::setKeywords(const QStringList& keywords) {
  list_.setKeywords(keywordsFrom(keywords));
  republish();
}

void DnsQueriesViewModel::addKeyword(const QString& keyword) {
  auto next = withKeyword(list_.keywords(), keyword);
  // No new set means the chip was not added, and the rows are left as they are.
  if (!next) return;
  list_.setKeywords(std::move(*next));
  republish();
}

// Emits the signals without republishing, as the rows themselves are not rebuilt here. A second
// call does nothing.
void DnsQueriesViewModel::stopFollowing() {
  if (!list_.following()) return;
  list_.stopFollowing();
  emit listChanged();
  emit followingChanged();
}

void DnsQueriesViewModel::resumeFollowing() {
  if (list_.following()) return;
  // Hands over the provider's current list, so queries that came while following was off can
  // appear at once.
  list_.resumeFollowing(container().read(dnsQueriesProvider));
  republish();
  emit followingChanged();
}

void DnsQueriesViewModel::update() {
  // The list is read when the update runs, so a held one shows everything that came meanwhile.
  runHeld([this] {
    list_.setList(container().read(dnsQueriesProvider));
    republish();
  });
}

QString DnsQueriesViewModel::timeAt(double fraction) const {
  const int row = scrollLabelRow(fraction, rows_.count());
  // A negative row means there is nothing to name, and the label is empty.
  if (row < 0) return {};
  return QString::fromStdString(showFull(rows_.entryAt(row).source->time.value()));
}

QString DnsQueriesViewModel::detailTitle() const {
  const auto l = currentAppLocalizations();
  return l ? l->details(QStringLiteral("DNS")) : QString();
}

// Looks through the shown queries, so a row that has been filtered out or has left the list gives
// null. The model is created without a parent; the caller has to take ownership.
QObject* DnsQueriesViewModel::detail(const QString& rowId) {
  const std::string key = rowId.toStdString();
  for (const auto& s : list_.shown()) {
    if (std::to_string(s.sequence) != key) continue;
    auto* model = new ui::TypedListModel<DetailRowRecord>(&DetailRowRecord::rowId);
    model->set(dnsDetailRows(*s.record));
    return model;
  }
  return nullptr;
}

void DnsQueriesViewModel::clearDnsCache() {
  auto core = container().read(monitoringCoreProvider);
  std::weak_ptr<char> alive = life_;
  // The failure handler comes before the result handler and turns an exception into false, so both
  // kinds of failure reach the same notice. The handlers capture the weak pointer, not this,
  // because the answer can arrive after the page is gone.
  core->clearDnsCache()
      .catchError([](std::exception_ptr error) {
        commonPrint().log("clearDnsCache error: " + compactError(error), coreFailureLevel(error));
        return false;
      })
      .then([alive](bool cleared) {
        const auto l = currentAppLocalizations();
        if (alive.expired() || !l) return;
        if (cleared)
          notice(l->dnsCacheCleared());
        else
          errorNotice(l->clearDnsCacheFailed());
      })
      .ignore();
}

// Rebuilds all entries from the list's current state. Sorting and stripes apply to the table
// layout; otherwise the list's own order stands.
void DnsQueriesViewModel::republish() {
  RecordSorter<MonitorList<DnsQuery>::Shown> sorter;
  const auto shown =
      table_.table() ? sortShown<DnsQuery>(sorter, list_.shown(), dnsSortColumns(table_.columns()),
                                           table_.effectiveSort())
                     : list_.shown();
  const auto held = list_.held().items();
  std::vector<DnsRowModel::Entry> next;
  next.reserve(shown.size());
  // Each entry points at a query inside the held items but shares ownership of the whole block, so
  // a query stays valid while an entry refers to it. In a table, rows 1, 3, 5 are striped.
  for (size_t i = 0; i < shown.size(); ++i)
    next.push_back({std::to_string(shown[i].sequence),
                    std::shared_ptr<const DnsQuery>(held, shown[i].record),
                    table_.table() && i % 2 == 1});
  const std::vector<RecordColumnSpec> none;
  const auto& columns = table_.table() ? table_.columns() : none;
  // The row builder captures a copy of the columns, so it does not depend on the local or on later
  // changes to the table. The context value tells the model when texts must be rebuilt although
  // the queries are the same.
  rows_.set(
      std::move(next),
      [columns](const DnsRowModel::Entry& e) {
        DnsRow row = dnsRowOf(*e.source, 0, columns, e.striped);
        // Replaces the id made from the placeholder sequence 0 with the real one.
        row.rowId = e.key;
        return row;
      },
      dnsTextsContext(columns));
  emit listChanged();
}

}  // namespace tw::monitoring

#include "moc_dns_queries_view_model.cpp"
