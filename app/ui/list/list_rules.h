// ListRules: the geometry of grouped list rows (corners, separators, paddings per action kind,
// section parts, header padding and tile height), for the row and section components.
#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/item_position.h"

class QQuickItem;

namespace tw::ui {

// What tapping a row does; each kind brings its own padding and default trailing.
enum class ListAction { plain, next, open, input, options, toggle };

namespace ListActionQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ListAction)
enum Value { Plain, Next, Open, Input, Options, Toggle };
Q_ENUM_NS(Value)
}  // namespace ListActionQml

namespace list {

inline constexpr double kRowRadius = 24;
inline constexpr double kMinTileHeight = 56;
inline constexpr double kMinVerticalPadding = 10;
inline constexpr double kSectionButtonHeight = 36;

struct RowCorners {
  double top = 0;
  double bottom = 0;
  bool operator==(const RowCorners&) const = default;
};

// Rounded on top for the first row, at the bottom for the last; a row without a group is square.
RowCorners rowCornersOf(ItemPosition position);
// The last row of a group draws no line, nor does the dragged copy of a row.
bool rowSeparated(ItemPosition position, bool dragProxy);

struct RowPadding {
  double start = 16;
  double end = 16;
  bool operator==(const RowPadding&) const = default;
};
// Toggle and options rows sit closer to the trailing edge; every kind has no vertical padding.
RowPadding rowPaddingOf(ListAction action);
// Whether the kind shows the chevron when the row gives no trailing of its own.
bool showsChevron(ListAction action);

struct SectionParts {
  bool gap = false;  // the header-sized gap of a section without a title
  bool header = false;
  bool footer = false;
  bool operator==(const SectionParts&) const = default;
};
// An empty section shows neither header, gap nor footer.
SectionParts sectionPartsOf(int rowCount, bool hasTitle, bool hasFooter);

// Header padding (left, top, right, bottom): the base padding with the headline centred on a
// section-size button; the top never below 0 and the bottom never below 6.
QMarginsF headerPadding(double textScale, double headlineHeight,
                        double buttonHeight = kSectionButtonHeight);

// The tile rule: the larger of the minimum height and the text lines plus the vertical padding
// above and below (subtitleHeight 0 for a one-line row).
double tileHeight(double titleHeight, double subtitleHeight,
                  double minVerticalPadding = kMinVerticalPadding,
                  double minHeight = kMinTileHeight);

}  // namespace list

class ListRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static double topRadius(int position);
  Q_INVOKABLE static double bottomRadius(int position);
  Q_INVOKABLE static bool separated(int position, bool dragProxy);
  Q_INVOKABLE static double paddingStart(int action);
  Q_INVOKABLE static double paddingEnd(int action);
  Q_INVOKABLE static bool showsChevron(int action);
  Q_INVOKABLE static bool showsGap(int rowCount, bool hasTitle);
  Q_INVOKABLE static bool showsHeader(int rowCount, bool hasTitle);
  Q_INVOKABLE static bool showsFooter(int rowCount, bool hasFooter);
  // left, top, right, bottom as x, y, width, height.
  Q_INVOKABLE static QRectF headerPadding(double textScale, double headlineHeight);
  Q_INVOKABLE static double tileHeight(double titleHeight, double subtitleHeight,
                                       double minVerticalPadding);
  // Gives the visible rows of a group (the children of a column, in order) their positions;
  // `trailing` rows that follow elsewhere keep the last one from being the end. Returns the
  // number of rows.
  Q_INVOKABLE static int place(QQuickItem* group, int trailing = 0);
  Q_INVOKABLE static int positionAt(int index, int count) {
    return ItemPositionProvider::positionAt(index, count);
  }
};

}  // namespace tw::ui
