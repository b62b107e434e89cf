/*
 * Checks values that items hand down the QQuickItem parent chain: what is set on an item's
 * ScopeNode is read by the items below it until a nearer one sets the same key. The C++ tests
 * write on an ancestor and read at a leaf, through value() or through typed readers such as
 * SurfaceScope and Theme. Several tests count change reports too, because readers re-read only
 * when told. The theme tests swap the process-wide Qt message handler to learn whether a read
 * logged something. The last test runs the same reads and writes through the attached types in
 * QML.
 */
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <cmath>
#include <memory>
#include <vector>

#include "ui/layout/item_position.h"
#include "ui/layout/layout_context.h"
#include "ui/layout/scope_node.h"
#include "ui/layout/surface_scope.h"
#include "ui/layout/theme_scope.h"
#include "ui/layout/view_scope.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/text/font_fallback.h"

// A statically linked QML plugin is registered only if something refers to it. This macro does so,
// and the QML test's import of Tarnwick.Ui relies on it.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

// root > a > b > c
struct Tree {
  // Only root is held by a smart pointer; a, b and c are QObject children and are deleted with it.
  // Members are initialised in declaration order, so root has to stay first.
  std::unique_ptr<QQuickItem> root = std::make_unique<QQuickItem>();
  QQuickItem* a = new QQuickItem(root.get());
  QQuickItem* b = new QQuickItem(a);
  QQuickItem* c = new QQuickItem(b);
  static ScopeNode* node(QQuickItem* i) { return ScopeNode::of(i); }
};

TEST(ScopeNodeTest, ValuesFlowDownAndTheNearestScopeWins) {
  Tree t;
  // With nothing set, the read gives an invalid QVariant rather than 0, so a reader can tell "no
  // scope" from an inset of zero.
  EXPECT_FALSE(Tree::node(t.c)->value(ScopeKey::bottomInset).isValid());
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::page);  // no scope: page
  Tree::node(t.root.get())->set(ScopeKey::bottomInset, 10.0);
  Tree::node(t.b)->set(ScopeKey::bottomInset, 30.0);
  EXPECT_EQ(Tree::node(t.a)->value(ScopeKey::bottomInset), 10.0);
  EXPECT_EQ(Tree::node(t.c)->value(ScopeKey::bottomInset), 30.0);
  // inherited() passes over the item's own 30 and answers with what lies above it, here root's 10.
  EXPECT_EQ(Tree::node(t.b)->inherited(ScopeKey::bottomInset), 10.0);
  // Reset removes b's own value instead of storing an empty one, so the leaf falls through to
  // root's 10 again.
  Tree::node(t.b)->reset(ScopeKey::bottomInset);
  EXPECT_EQ(Tree::node(t.c)->value(ScopeKey::bottomInset), 10.0);
}

TEST(ScopeNodeTest, ReparentingTakesTheNewAncestorsValues) {
  Tree t;
  QQuickItem other;
  ScopeNode::of(&other)->set(ScopeKey::surfaceLevel, static_cast<int>(SurfaceLevel::inset));
  Tree::node(t.root.get())->set(ScopeKey::surfaceLevel, static_cast<int>(SurfaceLevel::card));
  ScopeNode* c = Tree::node(t.c);
  // The spy sits on c while its parent b is the item moved, so the report has to travel down from
  // the moved item to its descendants.
  QSignalSpy spy(c, &ScopeNode::changed);
  // setParentItem changes the visual parent only. The QObject owner of b is still a, so other,
  // which is destroyed before the tree, does not delete b.
  t.b->setParentItem(&other);
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::inset);
  EXPECT_GE(spy.count(), 1);
  t.b->setParentItem(t.a);
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::card);
}

// How many change reports a reader of `key` at the leaf gets for each new value at the root.
int reports(ScopeKey key, const QVariant& first, const QVariant& second) {
  Tree t;
  // Set before the connection is made, so this first value is not counted.
  Tree::node(t.root.get())->set(key, first);
  int count = 0;
  // Reports for other keys add 0, so a side report cannot make up for a missing one.
  QObject::connect(Tree::node(t.c), &ScopeNode::changed, [&](ScopeKey k) { count += k == key; });
  Tree::node(t.root.get())->set(key, second);
  return count;
}

TEST(ScopeNodeTest, NotifyRulesPerScope) {
  const double nan = std::nan("");
  QJSEngine js;
  // Two evaluations of the same source give two separate function objects, so handlers have to be
  // compared by identity for the "other sheet handler" row to give 1. The engine is declared
  // before the values and so outlives them.
  const QJSValue handler = js.evaluate("(function () {})");
  const QJSValue other = js.evaluate("(function () {})");
  struct Case {
    const char* what;
    ScopeKey key;
    QVariant first, second;
    int expected;
  };
  // Equal values stay silent and new ones report once, with two kinds of exception. NaN is unequal
  // to itself, so setting it again counts as a change. The proxy flag and the elevated mark go
  // from false to true and still expect 0: a change of these keys alone is not announced.
  const Case table[] = {
      {"same bottom inset", ScopeKey::bottomInset, 24.0, 24.0, 0},
      {"new bottom inset", ScopeKey::bottomInset, 24.0, 30.0, 1},
      {"NaN bottom inset", ScopeKey::bottomInset, nan, nan, 1},
      {"same top inset", ScopeKey::topInset, 10.0, 10.0, 0},
      {"proxy flag alone", ScopeKey::proxyFlag, false, true, 0},
      {"proxy lift", ScopeKey::proxyLift, 0.2, 0.3, 1},
      {"same sheet handler", ScopeKey::sheetPop, QVariant::fromValue(handler),
       QVariant::fromValue(handler), 0},
      {"other sheet handler", ScopeKey::sheetPop, QVariant::fromValue(handler),
       QVariant::fromValue(other), 1},
      {"elevated mark", ScopeKey::elevated, false, true, 0},
      {"page activity", ScopeKey::pageActive, true, false, 1},
      {"view size", ScopeKey::viewSize, QSizeF(800, 600), QSizeF(900, 600), 1},
  };
  for (const auto& c : table) {
    EXPECT_EQ(reports(c.key, c.first, c.second), c.expected) << c.what;
  }
}

TEST(ScopeNodeTest, ViewScopeAspectsNotifyOnlyTheirReaders) {
  Tree t;
  ScopeNode* root = Tree::node(t.root.get());
  root->set(ScopeKey::viewSize, QSizeF(800, 600));
  root->set(ScopeKey::isMobile, false);
  root->set(ScopeKey::windowControls, ViewScope::windowControlsFor(false, 14));
  // Built after the three values are set, so the spies count only the writes below. It is also
  // declared after the tree and goes away while its item still exists.
  ViewScopeAttached view(t.c);
  QSignalSpy size(&view, &ViewScopeAttached::sizeChanged);
  QSignalSpy mobile(&view, &ViewScopeAttached::isMobileChanged);
  QSignalSpy controls(&view, &ViewScopeAttached::windowControlsChanged);
  root->set(ScopeKey::viewSize, QSizeF(1000, 600));
  // A freshly computed but equal size, so comparison by value has to keep this silent.
  root->set(ScopeKey::windowControls, ViewScope::windowControlsFor(false, 14));
  EXPECT_EQ(size.count(), 1);
  EXPECT_EQ(mobile.count(), 0);
  EXPECT_EQ(controls.count(), 0);  // the clearance did not change
  EXPECT_EQ(view.windowControls(), QSizeF(78, 32));
  // Only the pair false and 14 gives 78 × 32; a true flag or the number 10 gives a zero size.
  EXPECT_EQ(ViewScope::windowControlsFor(true, 14), QSizeF(0, 0));
  EXPECT_EQ(ViewScope::windowControlsFor(false, 10), QSizeF(0, 0));
}

TEST(ScopeNodeTest, RaisedLevelFollowsTheLevelAroundIt) {
  Tree t;
  SurfaceScopeAttached panel(t.b);
  // No level is stated for the panel; it is worked out from the level around b. With none set that
  // is page, so the leaf below reads card. Each later write at root must make the panel work it
  // out again: card gives block, and inset gives inset.
  panel.setRaised(true);
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::card);  // page raised
  Tree::node(t.root.get())->set(ScopeKey::surfaceLevel, static_cast<int>(SurfaceLevel::card));
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::block);
  Tree::node(t.root.get())->set(ScopeKey::surfaceLevel, static_cast<int>(SurfaceLevel::inset));
  EXPECT_EQ(SurfaceScope::of(t.c), SurfaceLevel::inset);  // inset stays inset
  // The item above the panel reads root's level as it was set; raising works downwards only.
  EXPECT_EQ(SurfaceScope::of(t.a), SurfaceLevel::inset);
}

TEST(ScopeNodeTest, DefaultsWithoutAnyScope) {
  Tree t;
  PageContext c = LayoutContext::of(t.c);
  EXPECT_FALSE(c.floatingBarInset);
  EXPECT_EQ(c.sheet, SheetType::none);
  EXPECT_EQ(c.textScale, 1);
  EXPECT_FALSE(Theme::isInElevated(t.c));
}

// The attached types from QML: written on one item, read below it, re-read on change.
QStringList& caughtLines() {
  // A Qt message handler is a plain function pointer and cannot carry state, so the lines it
  // collects have to live in a static.
  static QStringList lines;
  return lines;
}

// The message type is ignored, so even a debug line makes the "nothing logged" checks fail.
void catchLine(QtMsgType, const QMessageLogContext&, const QString& text) { caughtLines() << text; }

// Takes over Qt's message handler for one block. The destructor puts the previous one back, also
// when an ASSERT leaves the test early. Messages in between are collected and not printed.
struct CaughtLines {
  CaughtLines() : previous(qInstallMessageHandler(catchLine)) { caughtLines().clear(); }
  ~CaughtLines() { qInstallMessageHandler(previous); }
  QtMessageHandler previous;
};

// A theme read in a window that set none is a slip in the wiring: a soft assert names the file
// and line, and the item still gets a theme. An item outside any window (built, not yet placed,
// or taken out) reads the default without a word, and one under the window's theme reads it.
TEST(ThemeScopeTest, OnlyAnItemInAWindowWithoutAThemeIsReported) {
  QQuickWindow window;
  auto* placed = new QQuickItem(window.contentItem());
  QQuickItem loose;
  {
    CaughtLines lines;
    AppThemeObject* recovered = Theme::of(placed);
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(caughtLines().size(), 1);
    EXPECT_TRUE(caughtLines().front().contains(QStringLiteral("soft assert")))
        << caughtLines().front().toStdString();
    EXPECT_TRUE(caughtLines().front().contains(QStringLiteral("theme_scope.cpp:")))
        << caughtLines().front().toStdString();
    // Emptied so that the check after the next read sees only what that read logged.
    caughtLines().clear();
    // The same pointer as before: the recovery in the window and the silent default outside it
    // share one theme object.
    EXPECT_EQ(Theme::of(&loose), recovered);
    EXPECT_TRUE(caughtLines().isEmpty()) << caughtLines().join('\n').toStdString();
  }
  AppThemeObject theme(std::make_shared<const AppTheme>(
      buildAppTheme(color::seededColorScheme(true, 0xFF6750A4u), std::nullopt,
                    appFontFamilyFallback(std::nullopt, QStringList()))));
  // The variant carries a bare QObject pointer and owns nothing, so the theme has to live for as
  // long as the key is set.
  ScopeNode::of(window.contentItem())
      ->set(ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(&theme)));
  CaughtLines lines;
  EXPECT_EQ(Theme::of(placed), &theme);
  EXPECT_TRUE(caughtLines().isEmpty()) << caughtLines().join('\n').toStdString();
  // The theme is declared after the window and dies first; without this reset the content item
  // would be left holding a dangling pointer.
  ScopeNode::of(window.contentItem())->reset(ScopeKey::theme);
}

// An item placed in a window takes the window's values all at once: a reader told that the
// surface level changed (a surface colour reads the level and the theme) finds the window's theme
// too, not the none of the place it came from, and no soft assert is logged.
TEST(ThemeScopeTest, AReaderToldOfANewPlaceReadsAllOfItsValues) {
  QQuickWindow window;
  AppThemeObject theme(std::make_shared<const AppTheme>(
      buildAppTheme(color::seededColorScheme(false, 0xFF0F6B57u), std::nullopt,
                    appFontFamilyFallback(std::nullopt, QStringList()))));
  ScopeNode* top = ScopeNode::of(window.contentItem());
  top->set(ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(&theme)));
  top->set(ScopeKey::surfaceLevel, static_cast<int>(SurfaceLevel::card));
  QQuickItem loose;
  auto* inner = new QQuickItem(&loose);
  std::vector<AppThemeObject*> seen;
  // Both the moved item and its child listen, so the rule is checked at the top of the moved
  // branch and below it.
  for (QQuickItem* reader : {&loose, inner})
    QObject::connect(ScopeNode::of(reader), &ScopeNode::changed, [&seen, reader](ScopeKey key) {
      // The theme is read inside the level's own report. If the keys were applied and announced
      // one at a time, this read could still find no theme.
      if (key == ScopeKey::surfaceLevel) seen.push_back(Theme::of(reader));
    });
  {
    CaughtLines lines;
    loose.setParentItem(window.contentItem());
    EXPECT_TRUE(caughtLines().isEmpty()) << caughtLines().join('\n').toStdString();
  }
  // Two entries, one for each reader, so the level is reported exactly once to each and the theme
  // is already in place both times.
  EXPECT_EQ(seen, (std::vector<AppThemeObject*>{&theme, &theme}));
  // Taken out while the theme still exists, so neither reader is below the window when its two
  // keys are reset.
  loose.setParentItem(nullptr);
  top->reset(ScopeKey::theme);
  top->reset(ScopeKey::surfaceLevel);
}

TEST(ScopeQmlTest, AttachedScopesReadAndWriteFromQml) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  // The URL passed with the text serves as base for relative paths and as the name in error
  // messages; no such file is opened.
  component.setData(R"(
    import QtQuick
    import Tarnwick.Ui
    Item {
      property alias inner: inner
      property real inset: 24
      BottomInsetScope.inset: inset
      PageActivityScope.active: false
      SheetProvider.type: SheetType.FormSheet
      SurfaceScope.level: SurfaceLevel.Card
      Item {
        Item {
          id: inner
          ItemPositionProvider.position: ItemPosition.End
          property real seenInset: BottomInsetScope.inset
          property bool seenActive: PageActivityScope.active
          property int seenLevel: SurfaceScope.level
          property int seenRaised: SurfaceScope.raisedLevel
          property int seenPosition: ItemPositionProvider.position
          property bool compact: LayoutContext.isInCompactSheet
          property real bar: LayoutContext.appBarInset
        }
      }
    })",
                    QUrl::fromLocalFile(QStringLiteral("/scopes.qml")));
  // Declared after the engine, so the created objects are deleted before it.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.status() << component.errorString().toStdString();
  QObject* inner = root->property("inner").value<QObject*>();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->property("seenInset").toDouble(), 24);
  EXPECT_FALSE(inner->property("seenActive").toBool());
  EXPECT_EQ(inner->property("seenLevel").toInt(), static_cast<int>(SurfaceLevel::card));
  // The QML never writes block; raisedLevel derives it from the card set on the outer item.
  EXPECT_EQ(inner->property("seenRaised").toInt(), static_cast<int>(SurfaceLevel::block));
  // Written and read on the same item: an item sees its own value as well as those from above.
  EXPECT_EQ(inner->property("seenPosition").toInt(), static_cast<int>(ItemPosition::end));
  EXPECT_TRUE(inner->property("compact").toBool());
  EXPECT_EQ(inner->property("bar").toDouble(), 68);
  // One write runs the whole chain: the root's binding sets the scope, the scope reports, and the
  // binding on the inner item reads again. All of it happens before setProperty returns, so no
  // event loop is needed.
  root->setProperty("inset", 40);
  EXPECT_EQ(inner->property("seenInset").toDouble(), 40);
}

}  // namespace
}  // namespace tw::ui
