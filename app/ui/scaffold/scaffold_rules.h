// The page scaffold's layout rules: what kind of bar a page gets from the sheet it sits in, the
// layout and its route (compact bar, docked search, title size, leading control, foot buttons).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/sheet_scopes.h"

namespace tw::ui {

enum class ScaffoldLeading { none, back, close, sheetBack };

namespace scaffold {

// A bottom or form sheet: the bar sits in the sheet's tool bar.
bool inSheet(SheetType sheet);
// Any sheet but a page.
bool inNonPageSheet(SheetType sheet);
bool compactBar(bool mobile, SheetType sheet);
// Whether a searchable page docks its search at the bottom instead of in the bar.
bool docksSearch(SheetType sheet, bool keepSearchInBar, bool mobile, bool impliesDismissal);
// The headline-sized title instead of the page title.
bool smallTitle(SheetType sheet, bool hasTitleItem, bool mobile, bool impliesDismissal);
// In a non-page sheet: close unless the sheet's own page stack can go back.
bool sheetCloses(bool nestedCanGoBack);
bool footActions(SheetType sheet, bool closes, bool hasConfirm, bool hasSearch);
ScaffoldLeading leading(SheetType sheet, bool impliesDismissal, bool footActions, bool closes);
// The search curve at t in 0..1.
double searchCurve(double t);
// The bar's leading slot: the bar button extent and a margin on each side.
double leadingWidth(bool compact);
// The gap after the last action.
double actionEdge(bool mobile);

}  // namespace scaffold

// The same rules for the scaffold's QML (sheet types as SheetType values).
class ScaffoldRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Extents and glyph size of the bar's buttons.
  Q_PROPERTY(double barExtent READ barExtent CONSTANT FINAL)
  Q_PROPERTY(double barIconSize READ barIconSize CONSTANT FINAL)
  Q_PROPERTY(double dockedExtent READ dockedExtent CONSTANT FINAL)
  Q_PROPERTY(double sectionExtent READ sectionExtent CONSTANT FINAL)

 public:
  enum Leading { NoLeading, Back, Close, SheetBack };
  Q_ENUM(Leading)

  using QObject::QObject;
  double barExtent() const;
  double barIconSize() const;
  double dockedExtent() const;
  double sectionExtent() const;
  Q_INVOKABLE bool inSheet(int sheet) const;
  Q_INVOKABLE bool inNonPageSheet(int sheet) const;
  Q_INVOKABLE bool compactBar(bool mobile, int sheet) const;
  Q_INVOKABLE bool docksSearch(int sheet, bool keepSearchInBar, bool mobile,
                               bool impliesDismissal) const;
  Q_INVOKABLE bool smallTitle(int sheet, bool hasTitleItem, bool mobile,
                              bool impliesDismissal) const;
  Q_INVOKABLE bool sheetCloses(bool nestedCanGoBack) const;
  Q_INVOKABLE bool footActions(int sheet, bool closes, bool hasConfirm, bool hasSearch) const;
  Q_INVOKABLE int leading(int sheet, bool impliesDismissal, bool footActions, bool closes) const;
  Q_INVOKABLE double leadingWidth(bool compact) const;
  Q_INVOKABLE double actionEdge(bool mobile) const;
  Q_INVOKABLE int selectionSlots(int buttons) const;
  // The docked search's easing: the open spring of the search run for 0.45 s.
  Q_INVOKABLE double searchCurve(double t) const;
};

}  // namespace tw::ui
