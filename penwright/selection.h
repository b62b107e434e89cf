// TextSelection and PenwrightChange: the controller's selection, and what changed since the
// view last looked.
#pragma once

#include <algorithm>
#include <optional>

#include "penwright/line_edit.h"

namespace tw::penwright {

struct TextSelection {
  int base = 0;
  int extent = 0;
  bool upstream = false;  // affinity; downstream unless set

  static TextSelection collapsed(int offset) { return {offset, offset, false}; }
  int start() const { return std::min(base, extent); }
  int end() const { return std::max(base, extent); }
  bool isCollapsed() const { return base == extent; }
  bool operator==(const TextSelection&) const = default;
};

// One accumulating instance; takeChange hands it out and starts a fresh one.
struct PenwrightChange {
  bool documentReplaced = false;
  bool selectionChanged = false;
  bool compositionChanged = false;
  bool highlightsChanged = false;
  bool typedInLine = false;
  std::optional<LineEdit> lineEdit;

  bool any() const {
    return documentReplaced || selectionChanged || compositionChanged || highlightsChanged ||
           typedInLine || lineEdit.has_value();
  }
};

// A foldable block: the header line stays, the lines after it up to endIndex hide when folded.
struct FoldRange {
  int startIndex = 0;
  int endIndex = 0;
  bool isFolded = false;
  bool operator==(const FoldRange&) const = default;
};

}  // namespace tw::penwright
