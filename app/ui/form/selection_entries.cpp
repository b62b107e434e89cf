/*
 * Reads the rows of an item model into sections and passes them to a SelectionModel. Every change
 * signal of the source runs apply(), which rebuilds all sections instead of patching single rows.
 * apply() does nothing until the component is complete and both ends are set, so the properties
 * can be assigned in any order.
 */
#include "ui/form/selection_entries.h"

namespace tw::ui {

std::vector<SelectionSectionData> selectionSectionsOf(const QAbstractItemModel& model) {
  const auto names = model.roleNames();
  // A role name the model lacks gives -1, which the checks below use to choose the fallback.
  auto role = [&](const char* name) { return names.key(QByteArray(name), -1); };
  const int section = role("section"), value = role("value"), label = role("label"),
            subtitle = role("subtitle");
  std::vector<SelectionSectionData> out;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex at = model.index(row, 0);
    const QString title = section >= 0 ? model.data(at, section).toString() : QString();
    // Only neighbouring rows are grouped: titles A, A, B, A give three sections. The empty check
    // opens the first section even when its title is empty.
    if (out.empty() || out.back().title != title) {
      out.emplace_back();
      out.back().title = title;
    }
    SelectionSectionData& s = out.back();
    const QString v = model.data(at, value).toString();
    s.values.append(v);
    s.labels.append(label >= 0 ? model.data(at, label).toString() : v);
    const QString sub = subtitle >= 0 ? model.data(at, subtitle).toString() : QString();
    s.subtitles.push_back(sub.isEmpty() ? std::nullopt : std::optional<QString>(sub));
  }
  return out;
}

SelectionEntries::~SelectionEntries() {
  for (const auto& c : connections_) disconnect(c);
}

void SelectionEntries::componentComplete() {
  building_ = false;
  apply();
}

void SelectionEntries::setModel(QAbstractItemModel* model) {
  if (model_ == model) return;
  // The old model's connections must go first, or its changes would keep refreshing the target.
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  model_ = model;
  if (model) {
    const auto again = [this] { apply(); };
    connections_ = {
        connect(model, &QAbstractItemModel::rowsInserted, this, again),
        connect(model, &QAbstractItemModel::rowsRemoved, this, again),
        connect(model, &QAbstractItemModel::rowsMoved, this, again),
        connect(model, &QAbstractItemModel::modelReset, this, again),
        connect(model, &QAbstractItemModel::layoutChanged, this, again),
        connect(model, &QAbstractItemModel::dataChanged, this, again),
    };
  }
  // With a null model apply() returns early, so the target keeps the sections it had last.
  apply();
  emit modelChanged();
}

void SelectionEntries::setTarget(SelectionModel* target) {
  if (target_ == target) return;
  target_ = target;
  apply();
  emit targetChanged();
}

void SelectionEntries::apply() {
  if (building_ || !target_ || !model_) return;
  target_->setSectionData(selectionSectionsOf(*model_));
}

}  // namespace tw::ui

#include "moc_selection_entries.cpp"
