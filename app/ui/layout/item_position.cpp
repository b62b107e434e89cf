/*
 * Places a row in its group: of three rows, 0 is start, 1 middle, 2 end; a count of 1 or less
 * gives startAndEnd for any index.
 */
#include "ui/layout/item_position.h"

namespace tw::ui {

ItemPosition ItemPositionProvider::positionOf(int index, int count) {
  if (count <= 1) return ItemPosition::startAndEnd;
  if (index == 0) return ItemPosition::start;
  if (index == count - 1) return ItemPosition::end;
  return ItemPosition::middle;
}

}  // namespace tw::ui

#include "moc_item_position.cpp"
