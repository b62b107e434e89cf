/*
 * Flattens sections of entries into one list of rows, a header or gap followed by the section's
 * entries, and marks which are selected, located or leaving. Setters change the state and then
 * call rebuild(), which computes all rows afresh and hands them to applyKeyed with a key for each
 * row. In remove-on-select mode an entry goes in two steps: picked() marks it as leaving, and
 * finishLeave() takes it out of the list. An entry's key is its place among all configured
 * entries, whatever the filter hides.
 */
#include "ui/form/selection_model.h"

#include <algorithm>

namespace tw::ui {

namespace {

ItemPosition placeOf(int index, int count) {
  if (count <= 1) return ItemPosition::startAndEnd;
  if (index == 0) return ItemPosition::start;
  if (index == count - 1) return ItemPosition::end;
  return ItemPosition::middle;
}

// The prefixes keep entry 0 and the header of section 0 apart. A header and a gap share a key
// form, since a section has just one of them.
std::string rowKey(const SelectionRow& row) {
  if (row.kind == SelectionRow::Kind::entry) return "e" + std::to_string(row.key);
  return "h" + std::to_string(row.section);
}

}  // namespace

SelectionModel::SelectionModel(QObject* parent) : KeyedListModel(parent) {}

QHash<int, QByteArray> SelectionModel::roleNames() const {
  return {{KindRole, "kind"},
          {SectionRole, "section"},
          {KeyRole, "key"},
          {IndexRole, "entryIndex"},
          {TitleRole, "title"},
          {SubtitleRole, "subtitle"},
          {HasSubtitleRole, "hasSubtitle"},
          {ValueRole, "value"},
          {PositionRole, "position"},
          {SelectedRole, "selected"},
          {LocatedRole, "located"},
          {LeavingRole, "leaving"}};
}

QVariant SelectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const SelectionRow& r = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case KindRole:
      return r.kind == SelectionRow::Kind::entry    ? QStringLiteral("entry")
             : r.kind == SelectionRow::Kind::header ? QStringLiteral("header")
                                                    : QStringLiteral("gap");
    case SectionRole:
      return r.section;
    case KeyRole:
      return r.key;
    case IndexRole:
      return r.index;
    case TitleRole:
      return r.title;
    case SubtitleRole:
      return r.subtitle;
    case HasSubtitleRole:
      return r.hasSubtitle;
    case ValueRole:
      return r.value;
    case PositionRole:
      return static_cast<int>(r.position);
    case SelectedRole:
      return r.selected;
    case LocatedRole:
      return r.located;
    case LeavingRole:
      return r.leaving;
    default:
      return {};
  }
}

void SelectionModel::setSectionData(std::vector<SelectionSectionData> sections) {
  sections_ = std::move(sections);
  // rebuild() indexes lastPosition_ by entry key, so it must be sized to the new entry count
  // first.
  lastPosition_.assign(static_cast<size_t>(configuredCount()), ItemPosition::none);
  rebuild();
}

void SelectionModel::setQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  search_ = TermSearch(query);
  emit queryChanged();
  rebuild();
}

void SelectionModel::setValue(const std::optional<QString>& value) {
  if (value == this->value()) return;
  const bool had = hasValue_;
  const QString text = valueText_;
  hasValue_ = value.has_value();
  valueText_ = value.value_or(QString());
  // Both fields are already updated here, so a handler of either signal sees a matching pair.
  if (text != valueText_) emit valueChanged();
  if (had != hasValue_) emit hasValueChanged();
  rebuild();
}

void SelectionModel::setValueText(const QString& text) {
  if (text == valueText_) return;
  valueText_ = text;
  emit valueChanged();
  // Without a value no row is selected, so the text alone changes no row.
  if (hasValue_) rebuild();
}

void SelectionModel::setHasValue(bool has) {
  if (has == hasValue_) return;
  hasValue_ = has;
  emit hasValueChanged();
  rebuild();
}

void SelectionModel::setRemoveOnSelect(bool on) {
  if (on == removeOnSelect_) return;
  removeOnSelect_ = on;
  emit removeOnSelectChanged();
  rebuild();
}

int SelectionModel::configuredCount() const {
  int n = 0;
  for (const auto& s : sections_) n += static_cast<int>(s.values.size());
  return n;
}

bool SelectionModel::searchShown() const {
  // Offered for lists of ten entries or more, and kept while a query is typed.
  return search_.hasTerms() || configuredCount() > 9;
}

void SelectionModel::rebuild() {
  std::vector<SelectionRow> next;
  // Taken entries stay hidden even when no query is typed.
  const bool filtering = search_.hasTerms() || !taken_.empty();
  const std::set<int> leaving(leaving_.begin(), leaving_.end());
  int shown = 0;
  bool located = false;
  int locatedRow = -1;
  // Sum of the sizes of the earlier sections. With sections of 3 and 2 entries, the second one has
  // keys 3 and 4.
  int base = 0;
  for (int si = 0; si < static_cast<int>(sections_.size()); ++si) {
    const SelectionSectionData& s = sections_[static_cast<size_t>(si)];
    std::vector<int> entries;  // indexes into the section's values
    for (int i = 0; i < static_cast<int>(s.values.size()); ++i) {
      const int key = base + i;
      if (filtering) {
        if (taken_.count(key)) continue;
        if (search_.hasTerms()) {
          QStringList fields{s.labels[i]};
          if (!s.subtitles.empty() && s.subtitles[static_cast<size_t>(i)])
            fields.append(*s.subtitles[static_cast<size_t>(i)]);
          if (!search_.matches(fields)) continue;
        }
      }
      entries.push_back(i);
    }
    // A section with nothing to show gets no header, but base must still move on or all later keys
    // would shift.
    if (entries.empty()) {
      base += static_cast<int>(s.values.size());
      continue;
    }
    SelectionRow head;
    head.kind = s.title.isEmpty() ? SelectionRow::Kind::gap : SelectionRow::Kind::header;
    head.section = si;
    head.title = s.title;
    // The header leaves together with the last entries shown under it.
    head.leaving = removeOnSelect_ && std::all_of(entries.begin(), entries.end(), [&](int i) {
                     return leaving.count(base + i) > 0;
                   });
    next.push_back(head);

    // In pick-several mode a row's place counts only the entries that are not leaving.
    int staying = 0;
    for (int i : entries) staying += leaving.count(base + i) ? 0 : 1;
    int stayIndex = 0;
    for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
      const int i = entries[static_cast<size_t>(n)];
      SelectionRow r;
      r.kind = SelectionRow::Kind::entry;
      r.section = si;
      r.key = base + i;
      // The place among the entries shown in this section, so it changes with the filter, unlike
      // key.
      r.index = n;
      r.title = s.labels[i];
      if (!s.subtitles.empty() && s.subtitles[static_cast<size_t>(i)]) {
        r.subtitle = *s.subtitles[static_cast<size_t>(i)];
        r.hasSubtitle = true;
      }
      r.value = s.values[i];
      r.leaving = leaving.count(r.key) > 0;
      if (removeOnSelect_) {
        // A leaving row keeps the position it had, while the others close ranks. With three
        // entries and the middle one leaving, staying is 2: the first is start, the third is end,
        // and the leaving one remains middle.
        ItemPosition& last = lastPosition_[static_cast<size_t>(r.key)];
        if (!r.leaving) last = placeOf(stayIndex++, staying);
        // An entry that was never placed while staying has none recorded and is shown as middle.
        r.position = last == ItemPosition::none ? ItemPosition::middle : last;
      } else {
        r.position = placeOf(n, static_cast<int>(entries.size()));
      }
      r.selected = hasValue_ && r.value == valueText_;
      // Several entries may share the selected value, but only the first one shown is located.
      if (r.selected && !located) {
        r.located = true;
        located = true;
        // Read before the push, so the size is the index this row will get, headers and gaps
        // included.
        locatedRow = static_cast<int>(next.size());
      }
      next.push_back(std::move(r));
      ++shown;
    }
    base += static_cast<int>(s.values.size());
  }
  applyKeyed(rows_, next, rowKey);
  shownCount_ = shown;
  locatedRow_ = locatedRow;
  // Emitted last, when shownCount_ and locatedRow_ already match the new rows.
  emit rowsChanged();
}

// Returns what should happen to the picker. With two entries, picking 0 gives "leave" because 1
// remains; picking 1 next gives "close", since 0 is leaving or taken by then.
QString SelectionModel::picked(int key) {
  if (!removeOnSelect_) return QStringLiteral("stay");
  const int total = configuredCount();
  bool remaining = false;
  for (int k = 0; k < total && !remaining; ++k) {
    // Looks at all configured entries, so one that the query hides still counts as remaining.
    if (k == key || taken_.count(k)) continue;
    if (std::find(leaving_.begin(), leaving_.end(), k) != leaving_.end()) continue;
    remaining = true;
  }
  if (!remaining) return QStringLiteral("close");
  // Picking a row that is already leaving answers "leave" again without listing it twice.
  if (std::find(leaving_.begin(), leaving_.end(), key) == leaving_.end()) {
    leaving_.push_back(key);
    rebuild();
  }
  return QStringLiteral("leave");
}

void SelectionModel::finishLeave(int key) {
  const auto it = std::find(leaving_.begin(), leaving_.end(), key);
  // A key that is not leaving is ignored, so a repeated call for the same entry has no effect.
  if (it == leaving_.end()) return;
  leaving_.erase(it);
  taken_.insert(key);
  rebuild();
}

}  // namespace tw::ui

#include "moc_selection_model.cpp"
