// A table's column widths over its declared columns: a column changed or gone after the table
// took it in reshapes the widths and the boundary handles at once.
#include <gtest/gtest.h>

#include <QList>

#include "support/view_fixture.h"
#include "viewkit/table_column_widths.h"
#include "viewkit/table_widths_column.h"

namespace tw::ui {
namespace {

TEST(TableColumnWidths, AColumnChangedOrGoneAfterwardsReshapesTheWidthsAndHandles) {
  test::ViewFixture f;
  TableColumnWidths widths(&f.container(), nullptr);
  widths.setTableId("dns");
  widths.setAvailableWidth(500);
  auto* time = new TableWidthsColumn(&widths);
  time->setKey("time");
  time->setWidth(80);
  auto* domain = new TableWidthsColumn(&widths);
  domain->setKey("domain");
  domain->setFlex(1);
  auto* type = new TableWidthsColumn(&widths);
  type->setKey("type");
  type->setWidth(72);
  QQmlListProperty<TableWidthsColumn> columns = widths.columnList();
  for (TableWidthsColumn* c : {time, domain, type}) columns.append(&columns, c);

  EXPECT_EQ(widths.widths(), (QList<qreal>{80, 348, 72}));
  EXPECT_EQ(widths.handleColumns(), (QList<int>{0, 1}));
  EXPECT_EQ(widths.handleStarts(), (QList<qreal>{74, 422})) << "centred on each boundary";

  time->setWidth(100);
  EXPECT_EQ(widths.widths(), (QList<qreal>{100, 328, 72}));
  type->setResizable(false);
  EXPECT_EQ(widths.handleColumns(), (QList<int>{0})) << "no handle before a fixed column";
  EXPECT_EQ(widths.handleStarts(), (QList<qreal>{94}));

  delete domain;
  EXPECT_EQ(widths.specs().size(), 2);
  EXPECT_EQ(widths.widths(), (QList<qreal>{100, 72}));
  columns.clear(&columns);
  EXPECT_TRUE(widths.widths().isEmpty());
  EXPECT_TRUE(widths.handleColumns().isEmpty());
}

}  // namespace
}  // namespace tw::ui
