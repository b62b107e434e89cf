// IconSetPreviewModel: every icon of one stored set, filtered by a search of their labels, laid
// into lines of tiles for a lazy list. It follows the store: a deleted set leaves the empty page
// titled "Icon sets".
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/icon_grid_lines.h"

namespace tw::resources {

class IconSetPreviewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString setId READ setId WRITE setSetId NOTIFY changed FINAL)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // The empty state's message; empty while there are icons to show.
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT FINAL)

 public:
  explicit IconSetPreviewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString setId() const { return id_ ? QString::number(*id_) : QString(); }
  void setSetId(const QString& key);
  int columns() const { return columns_; }
  void setColumns(int columns);
  QString title() const { return title_; }
  QString emptyText() const { return emptyText_; }
  bool searching() const { return !terms_.isEmpty(); }
  QAbstractItemModel* linesModel() const { return lines_; }
  const std::vector<views::IconLineRow>& lineRows() const { return lines_->rows(); }
  const std::vector<IconSetIcon>& tiles() const { return tiles_; }

  Q_INVOKABLE QString tileUrl(int index) const;
  Q_INVOKABLE QString tileLabel(int index) const;
  Q_INVOKABLE void search(const QString& text);

 signals:
  void changed();

 private:
  void rebuild();

  std::optional<int64_t> id_;
  std::optional<IconSet> set_;
  int columns_ = 4;
  QStringList terms_;
  QString title_;
  QString emptyText_;
  std::vector<IconSetIcon> tiles_;
  int64_t generation_ = 0;
  ui::TypedListModel<views::IconLineRow>* lines_ =
      new ui::TypedListModel<views::IconLineRow>(&views::IconLineRow::key, this);
};

}  // namespace tw::resources
