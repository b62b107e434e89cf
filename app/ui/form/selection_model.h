// SelectionModel: what the picker page (SelectionSheet) shows: its sections filtered by the
// search and by the entries already picked, the rows with their group places, the check marks,
// the located current value, and the leave-and-take steps of the pick-several mode. An entry's
// value is its key as text (a proxy's name, a setting's key); "" is a value like any other (the
// "None" entry), so no current value is its own state.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <set>
#include <vector>

#include "ui/form/term_search.h"
#include "ui/kit/keyed_list_model.h"
#include "ui/layout/item_position.h"

namespace tw::ui {

// One section of the picker: entries with their labels and optional subtitles, index-aligned.
struct SelectionSectionData {
  QString title;  // empty: no header, the section gap instead
  QStringList values;
  QStringList labels;
  std::vector<std::optional<QString>> subtitles;  // empty when the section has none
};

struct SelectionRow {
  enum class Kind { header, gap, entry };
  Kind kind = Kind::entry;
  int section = 0;   // index among the configured sections
  int key = -1;      // entries: the entry's index over all configured entries
  int index = 0;     // entries: index among the section's shown entries
  QString title;     // header title or entry label
  QString subtitle;  // entries only; empty when none
  bool hasSubtitle = false;
  QString value;
  ItemPosition position = ItemPosition::none;
  bool selected = false;
  bool located = false;
  bool leaving = false;
  bool operator==(const SelectionRow&) const = default;
};

class SelectionModel : public KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
  // The current value, marked where it is listed, while hasValue.
  Q_PROPERTY(QString value READ valueText WRITE setValueText NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool hasValue READ hasValue WRITE setHasValue NOTIFY hasValueChanged FINAL)
  Q_PROPERTY(bool removeOnSelect READ removeOnSelect WRITE setRemoveOnSelect NOTIFY
                 removeOnSelectChanged FINAL)
  Q_PROPERTY(bool searchShown READ searchShown NOTIFY rowsChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY rowsChanged FINAL)
  Q_PROPERTY(int shownCount READ shownCount NOTIFY rowsChanged FINAL)
  Q_PROPERTY(int configuredCount READ configuredCount NOTIFY rowsChanged FINAL)
  // The row of the located current value, -1 when there is none.
  Q_PROPERTY(int locatedRow READ locatedRow NOTIFY rowsChanged FINAL)

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,
    SectionRole,
    KeyRole,
    IndexRole,
    TitleRole,
    SubtitleRole,
    HasSubtitleRole,
    ValueRole,
    PositionRole,
    SelectedRole,
    LocatedRole,
    LeavingRole,
  };
  Q_ENUM(Role)

  explicit SelectionModel(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The sections, from a model of entries (SelectionEntries) or from C++.
  void setSectionData(std::vector<SelectionSectionData> sections);
  const std::vector<SelectionSectionData>& sections() const { return sections_; }
  QString query() const { return query_; }
  void setQuery(const QString& query);
  std::optional<QString> value() const {
    return hasValue_ ? std::optional<QString>(valueText_) : std::nullopt;
  }
  void setValue(const std::optional<QString>& value);
  QString valueText() const { return valueText_; }
  void setValueText(const QString& text);
  bool hasValue() const { return hasValue_; }
  void setHasValue(bool has);
  bool removeOnSelect() const { return removeOnSelect_; }
  void setRemoveOnSelect(bool on);

  bool searchShown() const;
  bool searching() const { return search_.hasTerms(); }
  int shownCount() const { return shownCount_; }
  int configuredCount() const;
  int locatedRow() const { return locatedRow_; }
  const std::vector<SelectionRow>& rows() const { return rows_; }

  // After the caller's onSelected: "stay" (single choice), "close" (the last remaining entry
  // was picked) or "leave" (the entry starts leaving; finishLeave takes it once its animation
  // has run).
  Q_INVOKABLE QString picked(int key);
  Q_INVOKABLE void finishLeave(int key);

 signals:
  void queryChanged();
  void valueChanged();
  void hasValueChanged();
  void removeOnSelectChanged();
  void rowsChanged();

 private:
  void rebuild();

  std::vector<SelectionSectionData> sections_;
  QString query_;
  TermSearch search_;
  QString valueText_;
  bool hasValue_ = false;
  bool removeOnSelect_ = false;
  std::set<int> taken_;
  std::vector<int> leaving_;                // in the order the entries started leaving
  std::vector<ItemPosition> lastPosition_;  // by key: the place a leaving entry keeps
  std::vector<SelectionRow> rows_;
  int shownCount_ = 0;
  int locatedRow_ = -1;
};

}  // namespace tw::ui
