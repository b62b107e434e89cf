// What the text area draws apart from its text: filled rectangles under the text (find
// matches, the flashed line, folded headers, the selection), the indent guides, and above it the
// bracket boxes, the composing text and the caret. Built on the GUI thread for each frame from
// the layout, handed to the scene graph as plain rectangles in the item's coordinates.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tw::penwright {

// A marked document range (scalar offsets), e.g. a find match.
struct RangeMark {
  int start = 0;
  int end = 0;
  bool current = false;
  bool operator==(const RangeMark&) const = default;
};

struct Fill {
  QRectF rect;
  QColor color;
  bool operator==(const Fill&) const = default;
};

struct Overlays {
  std::vector<Fill> matches;    // under the text: find matches
  std::vector<Fill> flash;      // the flashed line and folded headers
  std::vector<Fill> selection;  // the selection's rows and selected line breaks
  std::vector<Fill> guides;     // indent guides (thin rectangles)
  std::vector<Fill> brackets;   // box outlines, four edges a box
  // The composing text with the rest of its line, drawn over the text at `compositionAt`.
  QImage composition;
  QPointF compositionAt;
  int compositionVersion = 0;  // changes when the image does
  std::optional<Fill> caret;
  // Overlays above the text stay right of this x (the gutter) while scrolled sideways.
  double clipLeft = 0;
};

// One indent guide in lines: from the top of the line after startLine to the top of endLine, at
// the width of leadingColumns columns of the start line's indentation.
struct GuideSpan {
  int startLine = 0;
  int endLine = 0;
  int leadingColumns = 0;
  bool operator==(const GuideSpan&) const = default;
};

// The guides reaching lines first and below: the native blocks in their order, then one for each
// fold in reach ({header, last line}, in line order) whose header starts none of them, such as a
// bracket block whose lines are not indented. A block whose start line ends in an opening bracket
// stops above its closing line; every guide reaches two lines on; guides ending above first go.
std::vector<GuideSpan> guideSpans(const std::vector<GuideSpan>& native,
                                  const std::vector<std::pair<int, int>>& folds, int first,
                                  int tabSize, const std::function<QString(int)>& lineText);

// The native indent-guide answer for a range of lines, kept until the rope changes.
struct GuideCache {
  int first = -1, last = -1, tabSize = -1, epoch = -1;
  std::vector<GuideSpan> blocks;
  int epochNow = 0;  // raised by every rope change
  int nativeCalls = 0;
};

}  // namespace tw::penwright
