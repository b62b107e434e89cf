/*
 * Two Quick items that place their children with the alert layout functions. Changes to children,
 * width or mirroring only call polish(), and updatePolish() does the work later, so several
 * changes before a frame share one pass. A pass reads the children's implicit sizes, sets their
 * positions and sizes, and publishes the total as the item's own implicit size.
 */
#include "ui/dialog/alert_layout_items.h"

#include "ui/dialog/alert_layout.h"

namespace tw::ui {

namespace {

// Without a width of its own a layout takes its natural width.
std::optional<double> boundedWidth(bool valid, double width) {
  return valid ? std::optional<double>(width) : std::nullopt;
}

}  // namespace

AlertActionsLayout::AlertActionsLayout(QQuickItem* parent) : QQuickItem(parent) {}

void AlertActionsLayout::setMirrored(bool mirrored) {
  if (mirrored_ == mirrored) return;
  mirrored_ = mirrored;
  emit mirroredChanged();
  polish();
}

// Visibility is watched because updatePolish() leaves hidden children out, so hiding one of two
// actions changes the arrangement.
void AlertActionsLayout::watch(QQuickItem* child) {
  connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void AlertActionsLayout::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange) watch(data.item);
  if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
  QQuickItem::itemChange(change, data);
}

void AlertActionsLayout::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  // Only the width is an input to the layout. The height may change as a result of a pass, and
  // reacting to that would just schedule another one.
  if (next.width() != previous.width()) polish();
}

void AlertActionsLayout::updatePolish() {
  std::vector<QQuickItem*> children;
  for (QQuickItem* child : childItems())
    if (child->isVisible()) children.push_back(child);
  // Built from the filtered list, so measures, rectangles and children share one index. The height
  // callback ignores its width, as each child is taken at its implicit height.
  std::vector<AlertActionMeasure> measures;
  for (QQuickItem* child : children)
    measures.push_back(
        {child->implicitWidth(), [child](double) { return child->implicitHeight(); }});
  // With no explicit width, width() merely returns the implicit width set by an earlier pass;
  // passing it on would tie the layout to its old result when a label grows.
  const auto layout = layoutAlertActions(boundedWidth(widthValid(), width()), measures, mirrored_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const QRectF& r = layout.rects[i];
    children[i]->setPosition(r.topLeft());
    children[i]->setSize(r.size());
  }
  setImplicitSize(layout.size.width(), layout.size.height());
  if (sideBySide_ != layout.sideBySide) {
    sideBySide_ = layout.sideBySide;
  }
  // Emitted after every pass, even if sideBySide stays the same; by then the children and the
  // implicit size are up to date.
  emit laidOut();
}

CenteredTitleLayout::CenteredTitleLayout(QQuickItem* parent) : QQuickItem(parent) {}

void CenteredTitleLayout::setMirrored(bool mirrored) {
  if (mirrored_ == mirrored) return;
  mirrored_ = mirrored;
  emit mirroredChanged();
  polish();
}

// Visibility isn't watched here, since the two children are told apart by position and a hidden
// one still counts.
void CenteredTitleLayout::watch(QQuickItem* child) {
  connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
}

void CenteredTitleLayout::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange) watch(data.item);
  if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
  QQuickItem::itemChange(change, data);
}

void CenteredTitleLayout::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  if (next.width() != previous.width()) polish();
}

void CenteredTitleLayout::updatePolish() {
  const auto children = childItems();
  // With any other number of children, such as while they are still being added, all geometry and
  // the implicit size stay as they were.
  if (children.size() != 2) return;
  QQuickItem* title = children[0];
  QQuickItem* trailing = children[1];
  // The height callback also changes the title: it sets the width before reading the implicit
  // height. Its natural width is passed as an argument and so is read before that happens.
  const auto layout = layoutCenteredTitle(
      boundedWidth(widthValid(), width()), title->implicitWidth(),
      [title](double width) {
        // A wrapping title reports its height at the width it gets.
        title->setWidth(width);
        return title->implicitHeight();
      },
      QSizeF(trailing->implicitWidth(), trailing->implicitHeight()), mirrored_);
  title->setPosition(layout.title.topLeft());
  title->setSize(layout.title.size());
  trailing->setPosition(layout.trailing.topLeft());
  trailing->setSize(layout.trailing.size());
  // With no explicit width, a title 200 wide and a trailing control 40 wide give an implicit width
  // of 280.
  setImplicitSize(layout.size.width(), layout.size.height());
}

}  // namespace tw::ui

#include "moc_alert_layout_items.cpp"
