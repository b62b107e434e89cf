/*
 * Edits a working copy of a map in list_ and mirrors it into rows_ for QML. An action changes
 * list_ first and then calls publish(), which rebuilds the rows and emits changed(). Adding and
 * editing wait for the entry dialog's answer, while deleting and resetting hand their step to the
 * base route as a callback. Until reopen() supplies entries and limits, the map is empty and its
 * lengths unlimited.
 */
#include "viewkit/map_editor.h"

#include <QVariant>

#include "viewkit/dialog_port.h"
#include "viewkit/row_position.h"

namespace tw::ui {

MapEditor::MapEditor(state::Container* container, QObject* parent)
    : EditorRoute(container, /*openAtStart=*/false, parent),
      rows_(std::make_unique<TypedListModel<MapEditorRow>>(&MapEditorRow::key)) {}

MapEditor::~MapEditor() {
  // A list drawing the rows goes with the same page: the rows outlive this turn.
  rows_.release()->deleteLater();
}

void MapEditor::reopen(Config config) {
  config_ = std::move(config);
  list_ = EditList<MapEntry>(config_.entries, [](const MapEntry& e) { return e.first; });
  beginOpening();
  emit configChanged();
  publish();
}

void MapEditor::setTitle(const QString& title) {
  if (title == config_.title) return;
  config_.title = title;
  emit configChanged();
}

// A selection hides the changed state: after an edit, selecting a row reads Selecting, and
// clearing the selection reads Changed again.
MapEditor::State MapEditor::state() const {
  if (list_.selecting()) return Selecting;
  return list_.changed() ? Changed : Unchanged;
}

void MapEditor::publish() {
  const auto& entries = list_.entries();
  std::vector<MapEditorRow> rows;
  rows.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    MapEditorRow r;
    r.key = entries[i].first;
    r.title = entries[i].first;
    r.subtitle = entries[i].second;
    r.selected = list_.isSelected(r.key);
    r.position = rowPosition(i, entries.size());
    rows.push_back(std::move(r));
  }
  rows_->set(std::move(rows));
  emit changed();
}

void MapEditor::tap(int row) {
  if (list_.selecting())
    toggle(row);
  else
    edit(row);
}

void MapEditor::toggle(int row) {
  if (row < 0 || row >= rows_->count()) return;
  list_.toggle(rows_->at(row).key);
  publish();
}

void MapEditor::selectAll() {
  list_.selectAll();
  publish();
}

async::Future<std::optional<std::vector<MapEntry>>> MapEditor::askEntry(
    std::optional<MapEntry> entry) {
  // The form gets the working entries, not config_.entries, so a key added since reopen() counts
  // as taken and a deleted one is free again.
  MapEntryForm::Config form{list_.entries(), std::move(entry), config_.keyMaxLength,
                            config_.valueMaxLength, config_.title};
  if (entryAsk_) return entryAsk_(form);
  // Deleted a turn after the dialog closed: its bindings still read it while it goes.
  std::shared_ptr<MapEntryForm> owned(new MapEntryForm(std::move(form)),
                                      [](MapEntryForm* f) { f->deleteLater(); });
  // The continuation holds `owned`, so the form is still there for result() once the dialog has
  // let go of it.
  return dialogs()->mapEntry(owned).then(
      [owned](const bool& accepted) -> std::optional<std::vector<MapEntry>> {
        if (!accepted) return std::nullopt;
        return owned->result();
      });
}

void MapEditor::add() {
  askEntry(std::nullopt)
      .then([this, live = guard()](const std::optional<std::vector<MapEntry>>& entries) {
        // live() comes first: the dialog may answer after the editor went or was reopened, and
        // then nothing of it may be touched.
        if (!live() || !entries || entries->empty()) return;
        list_.add(*entries);
        publish();
      });
}

void MapEditor::edit(int row) {
  if (row < 0 || row >= rows_->count()) return;
  const MapEditorRow& shown = rows_->at(row);
  // The key is copied because `shown` refers into rows_, which a publish() may replace before the
  // dialog answers.
  const std::string key = shown.key;
  askEntry(MapEntry{shown.key, shown.subtitle})
      .then([this, live = guard(), key](const std::optional<std::vector<MapEntry>>& entries) {
        if (!live() || !entries || entries->empty()) return;
        // The old key names the entry to replace, since the answer may carry a new one: "a"
        // renamed to "b" is still looked up as "a".
        list_.edit(key, *entries);
        publish();
      });
}

void MapEditor::deleteSelected() {
  if (!list_.selecting()) return;
  askDelete(config_.title, [this] {
    list_.deleteSelected();
    publish();
  });
}

void MapEditor::reorder(int from, int to) {
  if (list_.reorder(from, to)) publish();
}

void MapEditor::reset() {
  askReset([this] {
    list_.reset();
    publish();
  });
}

bool MapEditor::back() {
  return routeBack(list_.back(), [this] {
    list_.clearSelection();
    publish();
  });
}

}  // namespace tw::ui

#include "moc_map_editor.cpp"
