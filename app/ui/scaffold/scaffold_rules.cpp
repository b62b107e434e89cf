/*
 * Decides how a page's bar is laid out from the sheet type and a few flags. The free functions in
 * scaffold hold the decisions; the ScaffoldRules methods turn QML's integers into a SheetType and
 * forward to them, so each rule is written once. sheetCloses gives the value that footActions and
 * leading take as closes, and footActions gives leading its flag, so they are asked in that order.
 * Nothing is kept between calls but the search curve.
 */
#include "ui/scaffold/scaffold_rules.h"

#include "ui/button/tonal_button_size.h"
#include "ui/motion/spring_curve.h"
#include "ui/scaffold/bar_fold.h"
#include "ui/scaffold/search_move.h"

namespace tw::ui {

namespace scaffold {

bool inSheet(SheetType sheet) {
  return sheet == SheetType::bottomSheet || sheet == SheetType::formSheet;
}

bool inNonPageSheet(SheetType sheet) {
  return sheet != SheetType::none && sheet != SheetType::page;
}

bool compactBar(bool mobile, SheetType sheet) { return mobile || inNonPageSheet(sheet); }

bool docksSearch(SheetType sheet, bool keepSearchInBar, bool mobile, bool impliesDismissal) {
  if (inSheet(sheet)) return true;
  // Bottom and form sheets were answered above, so keepSearchInBar cannot undock their search.
  if (keepSearchInBar || sheet == SheetType::sideSheet) return false;
  return mobile && impliesDismissal;
}

bool smallTitle(SheetType sheet, bool hasTitleItem, bool mobile, bool impliesDismissal) {
  if (inSheet(sheet)) return true;
  // Past the first test, the remaining non-page sheets get false, and a title item rules out the
  // small title.
  return !inNonPageSheet(sheet) && !hasTitleItem && mobile && impliesDismissal;
}

bool sheetCloses(bool nestedCanGoBack) { return !nestedCanGoBack; }

bool footActions(SheetType sheet, bool closes, bool hasConfirm, bool hasSearch) {
  return inNonPageSheet(sheet) && closes && sheet == SheetType::formSheet && hasConfirm &&
         !hasSearch;
}

ScaffoldLeading leading(SheetType sheet, bool impliesDismissal, bool footActions, bool closes) {
  // Outside a non-page sheet only impliesDismissal counts; footActions and closes are ignored.
  // Inside one, foot actions leave the slot empty.
  if (!inNonPageSheet(sheet))
    return impliesDismissal ? ScaffoldLeading::back : ScaffoldLeading::none;
  if (footActions) return ScaffoldLeading::none;
  return closes ? ScaffoldLeading::close : ScaffoldLeading::sheetBack;
}

double searchCurve(double t) {
  // Built on the first call and reused, since the curve does not depend on t.
  static const Curve curve = *SpringCurve::make(searchSpring(), 0.45);
  return curve.transform(t);
}

double leadingWidth(bool compact) {
  return tonalButtonSide(TonalButtonSize::bar) + 2 * (compact ? 16 : 20);
}

double actionEdge(bool mobile) { return mobile ? 4 : 8; }

}  // namespace scaffold

namespace {
// A negative number means no sheet. Others are cast as they are, so QML must pass SheetType's own
// values.
SheetType sheetOf(int value) { return value < 0 ? SheetType::none : static_cast<SheetType>(value); }
}  // namespace

double ScaffoldRules::barExtent() const { return tonalButtonSide(TonalButtonSize::bar); }
double ScaffoldRules::barIconSize() const { return tonalButtonIconSize(TonalButtonSize::bar); }
double ScaffoldRules::dockedExtent() const { return tonalButtonSide(TonalButtonSize::docked); }
double ScaffoldRules::sectionExtent() const { return tonalButtonSide(TonalButtonSize::section); }

bool ScaffoldRules::inSheet(int sheet) const { return scaffold::inSheet(sheetOf(sheet)); }
bool ScaffoldRules::inNonPageSheet(int sheet) const {
  return scaffold::inNonPageSheet(sheetOf(sheet));
}
bool ScaffoldRules::compactBar(bool mobile, int sheet) const {
  return scaffold::compactBar(mobile, sheetOf(sheet));
}
bool ScaffoldRules::docksSearch(int sheet, bool keepSearchInBar, bool mobile,
                                bool impliesDismissal) const {
  return scaffold::docksSearch(sheetOf(sheet), keepSearchInBar, mobile, impliesDismissal);
}
bool ScaffoldRules::smallTitle(int sheet, bool hasTitleItem, bool mobile,
                               bool impliesDismissal) const {
  return scaffold::smallTitle(sheetOf(sheet), hasTitleItem, mobile, impliesDismissal);
}
bool ScaffoldRules::sheetCloses(bool nestedCanGoBack) const {
  return scaffold::sheetCloses(nestedCanGoBack);
}
bool ScaffoldRules::footActions(int sheet, bool closes, bool hasConfirm, bool hasSearch) const {
  return scaffold::footActions(sheetOf(sheet), closes, hasConfirm, hasSearch);
}
int ScaffoldRules::leading(int sheet, bool impliesDismissal, bool footActions, bool closes) const {
  // ScaffoldRules::Leading lists its values in the order of ScaffoldLeading; the cast keeps its
  // meaning only while both enums stay in step.
  return static_cast<int>(scaffold::leading(sheetOf(sheet), impliesDismissal, footActions, closes));
}
double ScaffoldRules::leadingWidth(bool compact) const { return scaffold::leadingWidth(compact); }
double ScaffoldRules::actionEdge(bool mobile) const { return scaffold::actionEdge(mobile); }
double ScaffoldRules::searchCurve(double t) const { return scaffold::searchCurve(t); }
// The qualified name reaches the free function; a bare one would find this method and call itself.
int ScaffoldRules::selectionSlots(int buttons) const { return tw::ui::selectionSlots(buttons); }

}  // namespace tw::ui

#include "moc_scaffold_rules.cpp"
