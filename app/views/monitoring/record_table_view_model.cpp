/*
 * Turns width, font and sort changes into a new table layout and tells the page to rebuild its
 * rows when they are affected. Width and fonts meet in layOut, which computes the columns and
 * hands them to table_. A sort arrives either from the column model's signal or through sortBy,
 * and both paths announce it before calling republish. Saved widths come in from the settings
 * watch and go back through saveWidths.
 */
#include "views/monitoring/record_table_view_model.h"

#include "providers/config/settings_providers.h"
#include "views/monitoring/monitoring_texts.h"
#include "views/shared/view_requests.h"

namespace tw::monitoring {

RecordTableViewModel::RecordTableViewModel(state::Container* container, QObject* parent,
                                           std::string tableId, ColumnsAt columnsAt)
    : RouteHeldViewModel(container, parent),
      tableId_(std::move(tableId)),
      columnsAt_(std::move(columnsAt)) {
  // A header tap sorts through the column model; the rows follow.
  connect(table_.columnModel(), &ui::TableColumnModel::sortChanged, this, [this] {
    // Stops here for table_'s own writes to the model and for a sort that did not change, so the
    // rows are not rebuilt needlessly.
    if (!table_.followModelSort()) return;
    emit sortChanged();
    republish();
  });
  watch(appSettingProvider, [this](const AppSettingProps& p) { table_.loadWidths(p, tableId_); });
}

void RecordTableViewModel::setWidth(double width) {
  // The width starts at 0, so nothing is laid out until a page reports a different one.
  if (width == table_.width()) return;
  layOut(width);
}

void RecordTableViewModel::setCellFont(const QFont& font) {
  if (font == cellFont_) return;
  cellFont_ = font;
  const double time = recordTimeWidth(font);
  if (time == timeWidth_) return;
  // Set before layOut, which passes it to columnsAt_.
  timeWidth_ = time;
  layOut(table_.width());
}

void RecordTableViewModel::setHeaderFont(const QFont& font) {
  if (font == headerFont_) return;
  headerFont_ = font;
  layOut(table_.width());
}

void RecordTableViewModel::layOut(double width) {
  // The columns follow the page's width; only their widths share what the margins leave.
  const HeaderWidth headerWidth = [this](const std::string& key) {
    return recordHeaderWidth(headerFont_, key);
  };
  // For a page 800 wide the columns are chosen for 800, but fitCells shares out only 784.
  std::vector<RecordColumnSpec> columns = columnsAt_(width, timeWidth_, headerWidth);
  // The table's own margins, 8 either side, are not the columns'.
  fitCells(
      columns, [this](const std::string& text) { return recordCellWidth(cellFont_, text); },
      headerWidth, width - 16);
  const bool changed = table_.setWidth(width, std::move(columns));
  // Sent even when the columns stayed equal, because the width itself or a font may be new; the
  // rows are rebuilt only for a change of columns or of table against cards.
  emit tableChanged();
  if (changed) republish();
}

QString RecordTableViewModel::sortColumn() const {
  // This is the remembered sort, which can name a column that is not shown at the present width.
  return table_.sort() ? QString::fromStdString(table_.sort()->columnId) : QString();
}

bool RecordTableViewModel::sortDescending() const {
  return table_.sort() && table_.sort()->descending;
}

void RecordTableViewModel::sortBy(const QString& columnId) {
  if (!table_.sortBy(columnId.toStdString())) return;
  emit sortChanged();
  republish();
}

void RecordTableViewModel::saveWidths() { table_.saveWidths(container(), tableId_); }

QString RecordTableViewModel::keyAt(int row) {
  QAbstractItemModel* model = rows();
  // The row counts in the order shown now, so a key should be taken at once rather than a row
  // number kept across a rebuild.
  if (row < 0 || row >= model->rowCount()) return {};
  // Every monitoring row model answers its key in the first user role.
  return model->data(model->index(row, 0), Qt::UserRole).toString();
}

void RecordTableViewModel::setFollowing(bool atEnd) {
  if (atEnd)
    resumeFollowing();
  else
    stopFollowing();
}

void RecordTableViewModel::openDetail(const QString& key) {
  QObject* rows = detail(key);
  // A row can leave the list between the tap and this call; then no sheet is requested.
  if (!rows) return;
  views::ViewArgs args;
  args.subject = rows;
  args.title = detailTitle();
  args.key = key;
  args.model = this;
  container().read(views::viewRequestsProvider)->open(views::PageId::RecordDetail, args).ignore();
}

void RecordTableViewModel::copy(const QString& text) { copyText(container(), text.toStdString()); }

}  // namespace tw::monitoring

#include "moc_record_table_view_model.cpp"
