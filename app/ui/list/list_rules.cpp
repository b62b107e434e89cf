/*
 * Holds the layout rules for grouped list rows and exposes them to QML. The functions in namespace
 * list do the arithmetic on typed values; the ListRules statics convert plain integers to enums
 * and forward to them. place differs in having an effect: it writes each visible row's position
 * into that row's scope node.
 */
#include "ui/list/list_rules.h"

#include <algorithm>

#include <QQuickItem>

#include "ui/layout/layout_metrics.h"
#include "ui/layout/scope_node.h"

namespace tw::ui {

namespace list {

RowCorners rowCornersOf(ItemPosition p) {
  const bool top = p == ItemPosition::start || p == ItemPosition::startAndEnd;
  const bool bottom = p == ItemPosition::end || p == ItemPosition::startAndEnd;
  return {top ? kRowRadius : 0, bottom ? kRowRadius : 0};
}

bool rowSeparated(ItemPosition p, bool dragProxy) {
  if (dragProxy) return false;
  return p != ItemPosition::end && p != ItemPosition::startAndEnd;
}

RowPadding rowPaddingOf(ListAction action) {
  if (action == ListAction::toggle || action == ListAction::options) return {16, 8};
  return {16, 16};
}

bool showsChevron(ListAction action) {
  return action == ListAction::next || action == ListAction::open;
}

SectionParts sectionPartsOf(int rowCount, bool hasTitle, bool hasFooter) {
  if (rowCount <= 0) return {};
  // Gap and header exclude each other: a section with rows has exactly one of the two.
  return {!hasTitle, hasTitle, hasFooter};
}

QMarginsF headerPadding(double textScale, double headlineHeight, double buttonHeight) {
  const QMarginsF p = listHeaderPadding(textScale);
  // Half the height difference comes off both top and bottom. With a headline of 20 and a button
  // of 36, d is 8: a base top of 12 becomes 4, while a base bottom of 12 would also become 4 and
  // is raised to 6. A headline taller than the button makes d negative and the padding grows.
  const double d = (buttonHeight - headlineHeight) / 2;
  return {p.left(), std::max(p.top() - d, 0.0), p.right(), std::max(p.bottom() - d, 6.0)};
}

double tileHeight(double titleHeight, double subtitleHeight, double minVerticalPadding,
                  double minHeight) {
  // Text lines of 20 and 16 with padding 10 make exactly 56; lines of 24 and 20 make 64 and exceed
  // the default minimum.
  return std::max(minHeight, titleHeight + subtitleHeight + 2 * minVerticalPadding);
}

}  // namespace list

namespace {
ItemPosition positionFrom(int p) {
  // QML can pass any integer, so values outside the enum become none instead of being cast.
  return p < 0 || p > 3 ? ItemPosition::none : static_cast<ItemPosition>(p);
}
ListAction actionFrom(int a) {
  return a < 0 || a > 5 ? ListAction::plain : static_cast<ListAction>(a);
}
}  // namespace

double ListRules::topRadius(int position) { return list::rowCornersOf(positionFrom(position)).top; }
double ListRules::bottomRadius(int position) {
  return list::rowCornersOf(positionFrom(position)).bottom;
}
bool ListRules::separated(int position, bool dragProxy) {
  return list::rowSeparated(positionFrom(position), dragProxy);
}
double ListRules::paddingStart(int action) { return list::rowPaddingOf(actionFrom(action)).start; }
double ListRules::paddingEnd(int action) { return list::rowPaddingOf(actionFrom(action)).end; }
bool ListRules::showsChevron(int action) { return list::showsChevron(actionFrom(action)); }
bool ListRules::showsGap(int rowCount, bool hasTitle) {
  return list::sectionPartsOf(rowCount, hasTitle, false).gap;
}
bool ListRules::showsHeader(int rowCount, bool hasTitle) {
  return list::sectionPartsOf(rowCount, hasTitle, false).header;
}
bool ListRules::showsFooter(int rowCount, bool hasFooter) {
  // The title flag does not affect the footer, so a constant is passed; showsGap and showsHeader
  // do the same with the footer flag.
  return list::sectionPartsOf(rowCount, true, hasFooter).footer;
}
QRectF ListRules::headerPadding(double textScale, double headlineHeight) {
  const QMarginsF m = list::headerPadding(textScale, headlineHeight);
  return {m.left(), m.top(), m.right(), m.bottom()};
}
double ListRules::tileHeight(double titleHeight, double subtitleHeight, double minVerticalPadding) {
  return list::tileHeight(titleHeight, subtitleHeight, minVerticalPadding);
}

int ListRules::place(QQuickItem* group, int trailing) {
  if (!group) return 0;
  QList<QQuickItem*> rows;
  for (QQuickItem* child : group->childItems()) {
    // A Repeater is itself a child item of the column and would otherwise take up a position.
    // Hidden children are neither counted nor written, so a change of visibility needs another
    // call.
    if (child->isVisible() && !child->inherits("QQuickRepeater")) rows.append(child);
  }
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i) {
    // Three rows with trailing 1 are placed as the first three of four, so the third does not
    // become the end.
    const ItemPosition p = ItemPositionProvider::positionOf(i, n + std::max(trailing, 0));
    ScopeNode::of(rows[i])->set(ScopeKey::itemPosition, static_cast<int>(p));
  }
  return n;
}

}  // namespace tw::ui

#include "moc_list_rules.cpp"
