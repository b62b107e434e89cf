/*
 * Keeps the working list and draws it as rows: a step that changes the entries or the selection
 * ends in publish(), which builds the rows anew, hands them to the model and then signals. Row
 * numbers from the page are looked up in the published rows, and from there on an entry is known
 * by its text. Steps that wait for a dialog run only if the opening that asked is still the
 * current one.
 */
#include "viewkit/list_editor.h"

#include <QVariant>
#include <map>

#include "viewkit/dialog_port.h"
#include "viewkit/row_position.h"

namespace tw::ui {

ListEditor::ListEditor(QObject* parent) : ListEditor(nullptr, parent) {}

ListEditor::ListEditor(state::Container* container, QObject* parent)
    : EditorRoute(container, /*openAtStart=*/true, parent),
      rows_(std::make_unique<TypedListModel<ListEditorRow>>(&ListEditorRow::key)) {}

ListEditor::~ListEditor() {
  // A list drawing the rows goes with the same page: the rows outlive this turn.
  rows_.release()->deleteLater();
}

void ListEditor::configure(Config config) {
  // componentComplete() comes through here too, so an editor already configured from C++ keeps its
  // list.
  if (configured_) return;
  reopen(std::move(config));
}

void ListEditor::reopen(Config config) {
  configured_ = true;
  config_ = std::move(config);
  list_ = EditList<std::string>(config_.entries, [](const std::string& e) { return e; });
  // Counted before the signals, so their handlers already see an open editor.
  beginOpening();
  emit configChanged();
  publish();
}

void ListEditor::setTitle(const QString& title) {
  if (title == config_.title) return;
  config_.title = title;
  emit configChanged();
}

QStringList ListEditor::initialEntries() const {
  QStringList out;
  for (const std::string& e : list_.initial()) out << QString::fromStdString(e);
  return out;
}

void ListEditor::setInitialEntries(const QStringList& entries) {
  // Taken once: the page starts from the list it was opened with.
  if (configured_) return;
  config_.entries.clear();
  for (const QString& e : entries) config_.entries.push_back(e.toStdString());
}

void ListEditor::setMaxLength(int maxLength) {
  if (maxLength == config_.maxLength) return;
  config_.maxLength = maxLength;
  emit configChanged();
}

void ListEditor::componentComplete() {
  ViewModel::componentComplete();
  // Passed by value: config_ is copied before reopen() assigns to it.
  configure(config_);
}

ListEditor::State ListEditor::state() const {
  // Selecting wins over Changed: a changed list shows as Changed again only once its selection is
  // cleared.
  if (list_.selecting()) return Selecting;
  return list_.changed() ? Changed : Unchanged;
}

void ListEditor::publish() {
  const auto& entries = list_.entries();
  std::vector<ListEditorRow> rows;
  rows.reserve(entries.size());
  std::map<std::string, int> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& e = entries[i];
    ListEditorRow r;
    // A repeated entry (kept from older settings) is a row of its own.
    const int repeat = seen[e]++;
    // Entries a, b, a get the keys a, b and a, separator, 1. Without the separator the second a
    // would become a1 and clash with an entry of that text.
    r.key = repeat ? e + '\x1f' + std::to_string(repeat) : e;
    r.entry = e;
    r.title = config_.titleOf ? config_.titleOf(e) : e;
    if (config_.itemCheck)
      if (auto problem = config_.itemCheck(e)) r.subtitle = problem->toStdString();
    r.error = !r.subtitle.empty();
    // Asked by text, so equal entries are shown selected together.
    r.selected = list_.isSelected(e);
    r.position = rowPosition(i, entries.size());
    rows.push_back(std::move(r));
  }
  rows_->set(std::move(rows));
  // Signalled after the rows are set, so a handler reads a state, a count and rows that agree.
  emit changed();
}

void ListEditor::tap(int row) {
  if (list_.selecting())
    toggle(row);
  else
    edit(row);
}

void ListEditor::toggle(int row) {
  if (row < 0 || row >= rows_->count()) return;
  list_.toggle(rows_->at(row).entry);
  publish();
}

void ListEditor::selectAll() {
  list_.selectAll();
  publish();
}

async::Future<std::optional<std::vector<std::string>>> ListEditor::askEntry(
    std::optional<std::string> value) {
  ListEntryForm::Config form{list_.entries(), std::move(value), config_.maxLength, config_.title,
                             config_.itemCheck};
  if (entryAsk_) return entryAsk_(form);
  // Deleted a turn after the dialog closed: its bindings still read it while it goes.
  std::shared_ptr<ListEntryForm> owned(new ListEntryForm(std::move(form)),
                                       [](ListEntryForm* f) { f->deleteLater(); });
  return dialogs()->listEntry(owned).then(
      [owned](const bool& accepted) -> std::optional<std::vector<std::string>> {
        // The capture keeps the form alive until its result is read here; the last owner to let go
        // then schedules its deletion.
        if (!accepted) return std::nullopt;
        return owned->result();
      });
}

void ListEditor::add() {
  askEntry(std::nullopt)
      .then([this, live = guard()](const std::optional<std::vector<std::string>>& values) {
        // An accepted dialog with no values counts as dismissed. The guard comes first, because
        // the editor may be gone by now.
        if (!live() || !values || values->empty()) return;
        list_.add(*values);
        publish();
      });
}

void ListEditor::edit(int row) {
  if (row < 0 || row >= rows_->count()) return;
  // Copied now: the rows may be rebuilt while the dialog is open, so the answer is applied to this
  // text and not to a row number.
  const std::string entry = rows_->at(row).entry;
  askEntry(entry).then(
      [this, live = guard(), entry](const std::optional<std::vector<std::string>>& values) {
        if (!live() || !values || values->empty()) return;
        list_.edit(entry, *values);
        publish();
      });
}

void ListEditor::deleteSelected() {
  if (!list_.selecting()) return;
  askDelete(config_.title, [this] {
    list_.deleteSelected();
    publish();
  });
}

void ListEditor::reorder(int from, int to) {
  if (list_.reorder(from, to)) publish();
}

void ListEditor::reset() {
  askReset([this] {
    list_.reset();
    publish();
  });
}

QStringList ListEditor::entries() const {
  QStringList out;
  for (const std::string& e : list_.entries()) out << QString::fromStdString(e);
  return out;
}

bool ListEditor::back() {
  // The lambda needs no guard, as routeBack() runs it before returning or not at all.
  return routeBack(list_.back(), [this] {
    list_.clearSelection();
    publish();
  });
}

}  // namespace tw::ui

#include "moc_list_editor.cpp"
