// IconPickerViewModel: the icon picker of a proxy group. Reads the icon sets and the recently
// used icons, matches the icons' names against the group's name (on a worker from 1,000 icons on,
// keeping only the answer for the current sets and name), and lays the current source's icons,
// or the search results under their sources' headers, into lines of tiles for a lazy list.
// It closes with the chosen URL, the empty text to remove the icon, or nothing.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "platform/async/future.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/icon_picker.h"
#include "views/shared/icon_grid_lines.h"

namespace tw::views {

struct IconSourceRow {
  std::string key;
  std::string label;
  bool selected = false;
  bool operator==(const IconSourceRow&) const = default;
  static constexpr std::string_view recordName = "IconSourceRow";
  template <class Self = IconSourceRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("label", &Self::label), field("selected", &Self::selected));
    return table;
  }
};

class IconPickerViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The group's icon (empty: none) and name, as the picker was opened with them.
  Q_PROPERTY(QString value READ value WRITE setValue NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputsChanged FINAL)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY linesChanged FINAL)
  Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString currentSubtitle READ currentSubtitle NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY linesChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY linesChanged FINAL)
  // The empty state's message; empty while there is something to show (or it is loading).
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY linesChanged FINAL)
  Q_PROPERTY(bool suggestedShown READ suggestedShown NOTIFY linesChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* sources READ sourcesModel CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT FINAL)

 public:
  explicit IconPickerViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString value() const { return QString::fromStdString(value_); }
  void setValue(const QString& value);
  QString name() const { return QString::fromStdString(name_); }
  void setName(const QString& name);
  int columns() const { return columns_; }
  void setColumns(int columns);
  QString currentTitle() const { return QString::fromStdString(current_.title); }
  QString currentSubtitle() const { return QString::fromStdString(current_.subtitle); }
  bool loading() const { return !records_ || !matches_; }
  bool searching() const { return !terms_.empty(); }
  QString emptyText() const { return emptyText_; }
  bool suggestedShown() const { return currentKey_ == kSuggestedSource && !searching(); }
  QAbstractItemModel* sourcesModel() const { return sources_; }
  QAbstractItemModel* linesModel() const { return lines_; }
  const std::vector<IconSourceRow>& sourceRows() const { return sources_->rows(); }
  const std::vector<IconLineRow>& lineRows() const { return lines_->rows(); }
  // The tiles shown, in line order.
  const std::vector<IconSetIcon>& tiles() const { return tiles_; }
  bool matchedOnWorker() const { return onWorker_; }

  Q_INVOKABLE QString tileUrl(int index) const;
  Q_INVOKABLE QString tileLabel(int index) const;
  Q_INVOKABLE bool tileSelected(int index) const;
  Q_INVOKABLE void selectSource(const QString& key);
  Q_INVOKABLE void search(const QString& text);
  // Closes with the tile's URL.
  Q_INVOKABLE void pick(int index);
  // Closes with the empty text: the group loses its icon.
  Q_INVOKABLE void remove();
  // Asks for a URL and closes with it.
  Q_INVOKABLE void askUrl();
  // Forgets a recently used icon after asking; an icon only matched by name cannot be.
  Q_INVOKABLE void forget(int index);
  // Whether the tile is one the Suggested grid may forget (long press and secondary click).
  Q_INVOKABLE bool forgettable(int index) const;

 signals:
  void inputsChanged();
  void linesChanged();
  // The page closes with this result.
  void closeRequested(const QString& result);

 private:
  void loadRecords();
  void rematch();
  void rebuild();
  QString urlIssue(const QString& text) const;

  std::string value_;
  std::string name_;
  int columns_ = 4;
  std::vector<IconSet> sets_;
  int64_t setsGeneration_ = 0;
  std::optional<std::vector<std::string>> records_;  // newest first
  std::optional<std::pair<int64_t, std::string>> matchKey_;
  std::optional<std::vector<IconMatch>> matches_;
  bool onWorker_ = false;
  std::vector<IconSource> sourceList_;
  std::optional<std::string> selectedKey_;
  std::string currentKey_;
  std::vector<std::string> terms_;
  IconDescription current_;
  QString emptyText_;
  std::vector<IconSetIcon> tiles_;
  int64_t lineGeneration_ = 0;
  ui::TypedListModel<IconSourceRow>* sources_ =
      new ui::TypedListModel<IconSourceRow>(&IconSourceRow::key, this);
  ui::TypedListModel<IconLineRow>* lines_ =
      new ui::TypedListModel<IconLineRow>(&IconLineRow::key, this);
};

}  // namespace tw::views
