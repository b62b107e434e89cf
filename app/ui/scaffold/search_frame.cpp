/*
 * Holds the two rest frames as shared constants, built on first use, with their values in
 * SearchChannel order.
 */
#include "ui/scaffold/search_frame.h"

namespace tw::ui {

const SearchFrame& SearchFrame::closedRest() {
  static const SearchFrame frame{{0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1}};
  return frame;
}

const SearchFrame& SearchFrame::openRest() {
  static const SearchFrame frame{{1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}};
  return frame;
}

}  // namespace tw::ui
