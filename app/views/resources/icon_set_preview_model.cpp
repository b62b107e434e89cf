/*
 * Keeps a copy of one icon set and turns it into title, message, tiles and lines. A change of the
 * store, the set id, the column count or the search terms updates its own field and then calls
 * rebuild, which derives everything shown from those fields and emits changed once. The tile
 * methods take an index into tiles_ as the last rebuild left it.
 */
#include "views/resources/icon_set_preview_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "providers/database/library_providers.h"

namespace tw::resources {

IconSetPreviewModel::IconSetPreviewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  watch(iconSetsProvider, [this](const state::AsyncValue<IconSetList>& v) {
    // Cleared first, so a set that is no longer in the list does not linger.
    set_.reset();
    if (const IconSetList* list = v.valueOrNull())
      for (const IconSet& s : *list)
        if (id_ && s.id == *id_) set_ = s;
    rebuild();
  });
}

void IconSetPreviewModel::setSetId(const QString& key) {
  bool ok = false;
  const qlonglong id = key.toLongLong(&ok);
  // A key that is not a number leaves the current set showing.
  if (!ok || id_ == id) return;
  id_ = id;
  set_.reset();
  if (const auto* list = container().read(iconSetsProvider).valueOrNull())
    for (const IconSet& s : *list)
      if (s.id == id) set_ = s;
  rebuild();
}

void IconSetPreviewModel::setColumns(int columns) {
  // At least one column, whatever the width calculation of the page gives.
  columns = std::max(1, columns);
  if (columns == columns_) return;
  columns_ = columns;
  rebuild();
}

void IconSetPreviewModel::search(const QString& text) {
  // Repeated spaces give no empty terms: "Home  net" becomes "home" and "net", and retyping only
  // spaces rebuilds nothing.
  const QStringList next = text.toLower().split(QChar(' '), Qt::SkipEmptyParts);
  if (next == terms_) return;
  terms_ = next;
  rebuild();
}

void IconSetPreviewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  title_ = set_ ? QString::fromStdString(set_->name) : l10n->iconSets();
  std::vector<IconSetIcon> shown;
  if (set_)
    for (const IconSetIcon& i : set_->icons) {
      const QString label = QString::fromStdString(i.label()).toLower();
      // Each term must occur somewhere in the label, in whatever order; with no terms every icon
      // passes.
      if (std::all_of(terms_.begin(), terms_.end(),
                      [&](const QString& t) { return label.contains(t); }))
        shown.push_back(i);
    }
  emptyText_.clear();
  if (shown.empty())
    emptyText_ = searching() ? l10n->noSearchResults() : l10n->nullTip(l10n->icon());
  std::vector<views::IconLineRow> lines;
  tiles_.clear();
  // The counter gives each rebuild its own prefix, "1:", then "2:", so a prefix is not used twice.
  // tiles_ is emptied beforehand because it is filled here together with the lines.
  views::layIconLines(shown, columns_, std::to_string(++generation_) + ":", lines, tiles_);
  lines_->set(std::move(lines));
  emit changed();
}

QString IconSetPreviewModel::tileUrl(int index) const {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return {};
  return QString::fromStdString(tiles_[static_cast<size_t>(index)].url);
}

QString IconSetPreviewModel::tileLabel(int index) const {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return {};
  const auto l10n = currentAppLocalizations();
  return QString::fromStdString(views::iconTileLabel(tiles_[static_cast<size_t>(index)],
                                                     l10n ? l10n->localImage().toStdString() : ""));
}

}  // namespace tw::resources

#include "moc_icon_set_preview_model.cpp"
