// FontFamilyViewModel: the font family page: the default face, then the installed families
// (read when the page opens, again at each visit); choosing one writes the theme's font family
// at once, and the mark follows the setting (compared exactly, so a name that differs in letter
// case is not marked).
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw::preferences {

struct FontRow {
  std::string key;     // "default", or "font:" and the family
  std::string family;  // "" for the default face
  std::string label;
  std::string section;  // "" for the default's untitled section
  bool selected = false;
  bool operator==(const FontRow&) const = default;

  static constexpr std::string_view recordName = "FontRow";
  template <class Self = FontRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("family", &Self::family), field("label", &Self::label),
        field("section", &Self::section), field("selected", &Self::selected));
    return table;
  }
};

// The page's entries for the installed families, the stored family and a search query.
std::vector<FontRow> fontRows(const std::vector<std::string>& families,
                              const std::optional<std::string>& chosen, const std::string& query,
                              const std::string& defaultLabel, const std::string& sectionTitle);
// Search is offered past nine entries in all (the default counts) or while a query is set.
bool fontSearchOffered(std::size_t families, const std::string& query);

class FontFamilyViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  // Roles as FontRow's fields.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool searchOffered READ searchOffered NOTIFY changed FINAL)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed FINAL)
  // The row of the stored family, -1 when none is listed.
  Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed FINAL)

 public:
  enum class State { Loading, Ready, Failed };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<FontRow>;

  explicit FontFamilyViewModel(QObject* parent = nullptr);
  explicit FontFamilyViewModel(state::Container* container, QObject* parent = nullptr);

  State state() const { return state_; }
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  bool searchOffered() const;
  QString query() const { return QString::fromStdString(query_); }
  void setQuery(const QString& query);
  int selectedRow() const;

  // Writes the family of the row with this key; the default writes none.
  Q_INVOKABLE void choose(const QString& key);

 signals:
  void changed();

 private:
  void rebuild();

  State state_ = State::Loading;
  std::vector<std::string> families_;
  std::optional<std::string> chosen_;
  std::string query_;
  RowModel rows_{&FontRow::key};
};

}  // namespace tw::preferences
