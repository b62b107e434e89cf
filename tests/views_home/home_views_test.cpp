// The home, lines and service pages through the view fixture: the layouts by window size, what
// the rows show, the taps that reach the view models, and review screenshots in light, dark,
// compact width and right-to-left.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QQmlContext>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>

#include "home_fixture.h"
#include "l10n/app_localizations.h"
#include "providers/state/proxies/selection_providers.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "views/home/site_table.h"

// A statically linked QML plugin takes part only if the program refers to its symbol, which these
// macros do. They declare names at global scope, so they have to stay outside the namespaces
// below.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
#include "views/view_plugins.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Member order matters here: members are built top to bottom and destroyed bottom to top. The
// fakes come before `f`, whose initializer already hands them to the container, and `root` comes
// last, so it goes before the container and the dialogs it was given.
struct PageViews : ::testing::Test {
  // The comma expression is there for its side effect: English is loaded before the other members
  // are built. GoogleTest makes a new fixture per test, so a test that stopped early while in
  // Arabic does not pass its language on to the next one.
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  std::shared_ptr<FakeNeighbours> n = std::make_shared<FakeNeighbours>();
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<FakeExitIps> exits = std::make_shared<FakeExitIps>();
  std::shared_ptr<std::vector<std::string>> dismissed =
      std::make_shared<std::vector<std::string>>();
  TipDialog dialogs;
  // Calls `overrides()` while the fixture is still being constructed, so whatever that method
  // reads must be declared above this line.
  ViewFixture f{overrides(), QSize(1000, 700)};
  std::unique_ptr<ShellRoot> root;

  std::vector<state::Override> overrides() {
    auto o = homeOverrides(n, core, exits, dismissed);
    // Answers on the spot for whatever site is asked, so no test waits on an icon.
    // SitesGridsAndLetterPlaceholders depends on this to find the letter still in place.
    o.push_back(home::faviconLookupProvider.overrideWithValue(
        [](const std::string&) { return std::string(); }));
    return o;
  }
  // Runs after the members are built and before the test body, so the shell is on the engine
  // before a test loads its first page.
  void SetUp() override {
    ShellRoot::Parts parts;
    parts.tipDialog = &dialogs;
    root = std::make_unique<ShellRoot>(f.container(), parts);
    ShellRoot::install(&f.engine(), root.get());
  }
  // Takes the view down while `root`, `dialogs` and the fakes still exist. Left to the
  // destructors, `root` would go first, under a page that is still loaded.
  void TearDown() override { f.unload(); }

  // Builds a one-page scene from a QML type name, which must come from one of the modules imported
  // in the string. The 600 ms let the page's opening work and animations run before a test looks
  // at it. Callers check the returned item, as a page that fails to load shows up there.
  QQuickItem* load(const char* page) {
    const QByteArray qml =
        QByteArray(
            "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.ViewKit\nimport "
            "Tarnwick.Views.Home\nimport Tarnwick.Views.Lines\nimport "
            "Tarnwick.Views.Navigation\nimport Tarnwick.Views.Services\n"
            "Rectangle { color: Theme.colors.surface\n"
            "  ViewSizeReporter { anchors.fill: parent }\n  ") +
        page + " { anchors.fill: parent } }\n";
    auto* view = f.load(qml);
    f.advance(600ms);
    return view;
  }
  // Finds an item whose `text` or `content` equals the string exactly; part of a label does not
  // match. An item without these properties reads as an empty string, so it cannot match real
  // text. Visibility here is the item's flag and its parents', not its position: text scrolled out
  // of sight still counts as showing.
  QQuickItem* textShowing(const QString& text) {
    return f.findWhere([&](QQuickItem* i) {
      if (!i->isVisible()) return false;
      for (QQuickItem* p = i->parentItem(); p; p = p->parentItem())
        if (!p->isVisible()) return false;
      return i->property("text").toString() == text || i->property("content").toString() == text;
    });
  }
  // Light, dark, right-to-left at the current size.
  void shots(const QString& name) {
    // The changes add up: the first shot has the current look, the second is dark, the third is
    // dark and right-to-left. Afterwards the scene is set to light and left-to-right whatever it
    // was before, so a test that had turned right-to-left on continues without it.
    f.settle();
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setDark(true);
    f.advance(300ms);
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setRightToLeft(true);
    f.advance(100ms);
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setDark(false);
    f.setRightToLeft(false);
    f.advance(300ms);
  }

  // Signs in and gives the session and the card different plans on purpose: "Basic" with 48 hours
  // left against "Family Premium 2026" with five days. A test that sees the latter name and "5
  // days left" therefore knows the page reads the card.
  void gatewayAccount() {
    GatewaySessionState s;
    s.ready = s.signedIn = true;
    gateway::GatewayAccount a;
    a.planName = "Basic";
    a.expiresAt = kTestNow + 48h;
    s.account = a;
    gateway::GatewayBootstrap b;
    b.exitIpUrl = "https://gw.example/v1/exit-ip";
    s.bootstrap = b;
    f.container().notifier(gatewaySessionProvider).setValue(s);
    gateway::AccountCard card;
    card.planName = "Family Premium 2026";
    card.expiresAt = kTestNow + 5 * 24h;
    // Used, total and left, in bytes: `3LL << 30` is 3 GB as the page prints it, giving "Used 3GB
    // / 10GB" and "7GB". The next line has 5 of 100 left, which is where "Only 5% of your traffic
    // is left" comes from; these figures alone would give 70%.
    card.traffic = {3LL << 30, 10LL << 30, 7LL << 30, false};
    card.accountTraffic = {95LL << 30, 100LL << 30, 5LL << 30, false};
    card.resetPeriod = gateway::ResetPeriod::monthly;
    card.nextResetAt = kTestNow + 12 * 24h;
    f.container().notifier(testCardProvider).setValue(card);
  }
  // Fills the two providers that describe lines: the groups with their proxies, and the gateway's
  // list that gives those proxies a name, region and rate. The two are tied by `proxyName`, so
  // both must use the same "line-N". Pass at least 2, because "line-2" is set as the one in use.
  void lines(int count) {
    std::vector<Proxy> members{{"Auto", "URLTest", std::nullopt, std::nullopt}};
    gateway::LineList list;
    const char* regions[] = {"HK", "JP", "SG", "US", "DE"};
    const char* names[] = {"香港 01", "日本 IPLC", "新加坡", "美国 洛杉矶", "Frankfurt"};
    for (int i = 0; i < count; ++i) {
      const std::string proxy = "line-" + std::to_string(i + 1);
      members.push_back(Proxy{proxy, "Shadowsocks", std::nullopt, std::nullopt});
      gateway::GatewayLine l;
      l.proxyName = proxy;
      // The index is one behind the number in the name: i = 1 makes "line-2", with the second
      // name, region JP and rate 1.5. From the sixth line on, names and regions repeat.
      l.name = names[i % 5];
      l.region = regions[i % 5];
      l.rate = i % 2 ? 1.5 : 1;
      // Tags go to i = 0, 3, 6 and so on, so with five lines "line-1" and "line-4" carry them and
      // the rest show the untagged row.
      if (i % 3 == 0) l.tags = {gateway::LineTag::recommended, gateway::LineTag::streaming};
      list.lines.push_back(l);
    }
    Group proxy;
    proxy.name = "Proxy";
    proxy.type = GroupType::Selector;
    proxy.all = members;
    proxy.now = "line-2";
    Group automatic;
    automatic.name = "Auto";
    automatic.type = GroupType::URLTest;
    // Skips the first member, which is "Auto" itself, so the group does not contain itself.
    automatic.all = {members.begin() + 1, members.end()};
    automatic.now = "line-1";
    f.container().notifier(groupsProvider).setValue({proxy, automatic});
    f.container().notifier(testLinesProvider).setValue(list);
  }
};

TEST_F(PageViews, HomeWideAndNarrowLayouts) {
  gatewayAccount();
  lines(3);
  auto* view = load("HomeView");
  ASSERT_TRUE(view);
  // `find` also returns hidden items, as the checks on `linesEmpty` further down show. A null
  // result for the other layout therefore means it was not built, which is stronger than it being
  // out of sight.
  EXPECT_TRUE(f.find("homeWideRow")) << "1000 x 700: connect panel beside the rest";
  EXPECT_FALSE(f.find("homeNarrowColumn"));
  EXPECT_LE(f.find("homeBodyColumn")->width(), 880);
  EXPECT_TRUE(textShowing("Family Premium 2026"));
  EXPECT_TRUE(textShowing("7GB"));
  EXPECT_TRUE(textShowing("Used 3GB / 10GB"));
  EXPECT_TRUE(textShowing("5 days left on your plan"));
  EXPECT_TRUE(textShowing("Only 5% of your traffic is left"));
  // "line-2" is in use, so its region JP becomes the two flag characters and its name, given in
  // Chinese, appears in the app's English.
  EXPECT_TRUE(textShowing(QString::fromUtf8("\U0001F1EF\U0001F1F5 Japan IPLC")));
  shots("home-wide");

  // The page is not loaded again: the same view has to swap its layout when the window changes,
  // which the 300 ms give it time to do.
  f.resize(QSize(700, 1000));
  f.advance(300ms);
  EXPECT_TRUE(f.find("homeNarrowColumn"));
  EXPECT_FALSE(f.find("homeWideRow"));
  EXPECT_LE(f.find("homeBodyColumn")->width(), 480);

  f.resize(QSize(420, 900));
  f.advance(300ms);
  shots("home-compact");

  // The line tile switches to the lines page.
  f.click(f.find("currentLineTile"));
  // HomeView stands here without the shell, so the tap is judged by the page label it writes
  // rather than by a page appearing.
  EXPECT_EQ(f.container().read(currentPageLabelProvider), PageLabel::proxies);
}

// Every visible text below `box` cut short or with a word wider than its box (broken inside it).
QStringList cutOrBroken(QQuickItem* box) {
  // An empty list means that nothing is wrong. Callers compare the joined list with "" instead of
  // testing for emptiness, so a failure prints the texts at fault.
  QStringList out;
  // A `std::function` captured by reference, because the lambda has to call itself. It stops at a
  // hidden item, leaving out that item's whole subtree.
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (!item->isVisible()) return;
    const QString text = item->property("text").toString();
    if (!text.isEmpty() && item->property("truncated").toBool())
      out << QStringLiteral("\"%1\" cut").arg(text);
    // Zero is no wrapping, and also what an item without the property yields; such text can be cut
    // but not broken inside a word.
    if (!text.isEmpty() && item->property("wrapMode").toInt() != 0) {
      const QFontMetricsF metrics(item->property("font").value<QFont>());
      for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > item->width() + 0.5)
          out << QStringLiteral("\"%1\" broken in \"%2\"").arg(word, text);
    }
    for (QQuickItem* child : item->childItems()) visit(child);
  };
  visit(box);
  return out;
}

// Large text: at the desktop's text scale 1, 1.25 and 1.5, wide and compact, the account card
// keeps "Premium" whole (the figures lay out from their natural widths) and the quick tiles keep
// one height and one label size, whatever the labels' lengths.
TEST_F(PageViews, HomeAtLargeTextScales) {
  gatewayAccount();
  // Reads back the card that `gatewayAccount` has just set, so that call must come first. Changing
  // the name alone keeps the figures and dates the same as in the other tests.
  gateway::AccountCard card = f.container().read(testCardProvider).value();
  card.planName = "Premium";
  f.container().notifier(testCardProvider).setValue(card);
  lines(3);
  for (double scale : {1.0, 1.25, 1.5}) {
    for (QSize size : {QSize(1000, 800), QSize(420, 1000)}) {
      SCOPED_TRACE(
          QStringLiteral("scale %1 at %2 wide").arg(scale).arg(size.width()).toStdString());
      f.resize(size);
      // The scale is written into the QML source, so each of the six combinations needs a page of
      // its own. The `load` helper cannot be used, as it has no place for the item that carries
      // `MediaScope.textScale`.
      ASSERT_TRUE(
          f.load(QByteArray("import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.ViewKit\nimport "
                            "Tarnwick.Views.Home\nimport Tarnwick.Views.Lines\nimport "
                            "Tarnwick.Views.Navigation\nimport Tarnwick.Views.Services\n"
                            "Rectangle { color: Theme.colors.surface\n"
                            "  ViewSizeReporter { anchors.fill: parent }\n"
                            "  Item { anchors.fill: parent; MediaScope.textScale: ") +
                 QByteArray::number(scale) + "\n    HomeView { anchors.fill: parent } } }\n"));
      f.advance(600ms);
      QQuickItem* account = f.find("homeAccountCard");
      ASSERT_TRUE(account);
      EXPECT_EQ(cutOrBroken(account).join(", ").toStdString(), "");
      EXPECT_TRUE(textShowing("Premium"));
      QQuickItem* tiles = f.find("homeQuickLinks");
      ASSERT_TRUE(tiles);
      std::vector<QQuickItem*> shown;
      for (QQuickItem* tile : tiles->childItems())
        if (tile->isVisible() && tile->objectName().startsWith("quick")) shown.push_back(tile);
      // Stops the test if a tile is absent; it also makes `shown.front()` below valid.
      ASSERT_EQ(shown.size(), 4u);
      for (QQuickItem* tile : shown) {
        EXPECT_EQ(tile->height(), shown.front()->height()) << tile->objectName().toStdString();
        QQuickItem* label = nullptr;
        // Walks depth first and keeps the first item with a `lineCount` above zero, which picks
        // out text: other items lack the property and read as 0.
        std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
          if (!label && i->property("lineCount").toInt() > 0) label = i;
          for (QQuickItem* child : i->childItems()) find(child);
        };
        find(tile);
        ASSERT_TRUE(label) << tile->objectName().toStdString();
        // A one-line label drawn at its font's size is as wide as the font says.
        if (label->property("lineCount").toInt() == 1 && !label->property("truncated").toBool()) {
          // A label shrunk to fit would draw narrower than its font's measure and fail here.
          // Labels on two lines are left out because their content width is that of the widest
          // line, not of the whole text.
          const QFontMetricsF metrics(label->property("font").value<QFont>());
          EXPECT_NEAR(label->property("contentWidth").toReal(),
                      metrics.horizontalAdvance(label->property("text").toString()), 1.0)
              << tile->objectName().toStdString() << " label is set smaller";
        }
        EXPECT_EQ(cutOrBroken(tile).join(", ").toStdString(), "");
      }
      const QString name = QStringLiteral("home-text-%1-%2").arg(scale).arg(size.width());
      EXPECT_FALSE(f.screenshot(name).isEmpty());
      // Removes this pass's page before the next is built. The item pointers taken above end with
      // it, so they stay local to the loop.
      f.unload();
    }
  }
}

TEST_F(PageViews, CompactHomeInTheShellScrollsItsLastRowClearOfTheDock) {
  gatewayAccount();
  lines(3);
  // Set before the page loads, so it opens in its compact form with the dock instead of changing
  // over from the wide one.
  f.resize(QSize(500, 900));
  auto* view = load("HomePage");
  ASSERT_TRUE(view);
  QQuickItem* dock = f.find("navShellDock");
  QQuickItem* scroll = f.find("homeScroll");
  QQuickItem* quick = f.find("quickSupport");
  ASSERT_TRUE(dock && scroll && quick);
  ASSERT_TRUE(dock->isVisible()) << "500 wide: the floating dock";
  // The largest `contentY` the list can take. If it were zero the page would fit without scrolling
  // and the check on the last row would prove nothing, hence the assertion.
  const double end = scroll->property("contentHeight").toDouble() - scroll->height();
  ASSERT_GT(end, 0);
  scroll->setProperty("contentY", end);
  f.advance(100ms);
  const double tilesBottom = quick->mapToScene(QPointF(0, quick->height())).y();
  // What the dock covers of the body's bottom.
  const double dockTop = f.window().height() - dock->property("inset").toDouble();
  // The dock's inset counts from the window's bottom. With an inset of 100, say, in the 900 high
  // window, the dock's zone starts at 800 and the tiles may reach 776.5 at most.
  EXPECT_LE(tilesBottom + 24, dockTop + 0.5) << "the last row and its 24 stay above the dock";
  shots("home-compact-shell-end");
}

// At a compact height the banners scroll under the title bar: the bar's row looks the same as
// with nothing under it, so the wordmark never sits over scrolled content.
TEST_F(PageViews, TheTitleBarHidesWhatScrollsUnderIt) {
  gatewayAccount();
  lines(3);
  f.resize(QSize(500, 560));
  ASSERT_TRUE(load("HomePage"));
  QQuickItem* scroll = f.find("homeScroll");
  QQuickItem* bar = f.find("scaffoldBar");
  ASSERT_TRUE(scroll && bar);
  f.advance(100ms);
  // Grabbed before the scroll as the reference. Both images must be taken under the same theme and
  // direction, so `shots`, which changes these, comes after the second grab.
  const QImage top = f.window().grabWindow();
  scroll->setProperty("contentY", 160);
  f.advance(100ms);
  const QImage scrolled = f.window().grabWindow();
  shots("home-compact-height-scrolled");
  // The rows the title takes, from the top of the window.
  QQuickItem* title = f.find("scaffoldTitle");
  ASSERT_TRUE(title);
  const int titleBottom = int(title->mapToScene(QPointF(0, title->height())).y());
  ASSERT_GT(titleBottom, 0);
  // The title has to end inside the bar; otherwise the sampled rows would include page content
  // that is meant to move.
  ASSERT_LT(titleBottom, int(bar->mapToScene(QPointF(0, bar->height())).y()));
  int differing = 0;
  for (int y = 2; y <= titleBottom; y += 4)
    for (int x = 150; x < 490; x += 10) {
      // Sample points are in window units while a grab is in device pixels, so they are scaled by
      // the image's size: on a screen of ratio 2, x = 150 reads pixel 300.
      const QColor a = top.pixelColor(x * top.width() / 500, y * top.height() / 560);
      const QColor b = scrolled.pixelColor(x * top.width() / 500, y * top.height() / 560);
      // The three channel differences are added up and 12 is tolerated, so slight rendering noise
      // does not count but text or a banner edge does.
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
              std::abs(a.blue() - b.blue()) >
          12)
        ++differing;
    }
  EXPECT_EQ(differing, 0) << "content shows through the title bar";
}

TEST_F(PageViews, HomeInArabicMirrors) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  gatewayAccount();
  lines(3);
  // Language and direction are separate settings in the fixture; loading Arabic above is not
  // relied on to mirror the page.
  f.setRightToLeft(true);
  ASSERT_TRUE(load("HomeView"));
  EXPECT_TRUE(f.find("homeWideRow"));
  // The connect panel takes the right half; the line's caption starts at the right edge.
  QQuickItem* button = f.find("connectButton");
  ASSERT_TRUE(button);
  EXPECT_GT(button->mapToScene(QPointF(0, 0)).x(), f.window().width() / 2.0);
  QQuickItem* caption = f.find("homeLineCaption");
  QQuickItem* tile = f.find("currentLineTile");
  ASSERT_TRUE(caption && tile);
  // Right alignment says where the text sits within its own box. It puts the caption at the tile's
  // right edge only if that box is as wide as the tile, so both checks are needed.
  EXPECT_DOUBLE_EQ(caption->width(), tile->width());
  EXPECT_EQ(caption->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
  // A banner's action keeps to the end edge, the left one here.
  QQuickItem* renew = f.find("expiryRenew");
  ASSERT_TRUE(renew);
  // Measures the button's right edge, so the whole button must lie in the left half. For the
  // connect button above it is the left edge, for the same reason on the other side.
  EXPECT_LT(renew->mapToScene(QPointF(renew->width(), 0)).x(), f.window().width() / 2.0);
  EXPECT_FALSE(f.screenshot("home-wide-arabic").isEmpty());
  f.resize(QSize(500, 900));
  ASSERT_TRUE(load("HomePage"));
  EXPECT_FALSE(f.screenshot("home-compact-shell-arabic").isEmpty());
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(PageViews, HomeBlockedByAnOldClient) {
  GatewaySessionState s;
  s.ready = s.signedIn = true;
  s.blockedBy = gateway::GatewayErrorCode::clientTooOld;
  // Neither an account nor lines are set, so the page has just the block to show: no "Renew", and
  // "No line yet" in the line's place.
  f.container().notifier(gatewaySessionProvider).setValue(s);
  ASSERT_TRUE(load("HomeView"));
  EXPECT_TRUE(textShowing("This version of the app is too old. Update the app."));
  EXPECT_TRUE(f.button("Update now"));
  EXPECT_TRUE(f.button("Refresh"));
  EXPECT_FALSE(f.button("Renew"));
  EXPECT_TRUE(textShowing("No line yet"));
  f.click(f.button("Refresh"));
  f.advance(100ms);
  EXPECT_EQ(n->refreshes, 1);
  f.resize(QSize(420, 800));
  f.advance(300ms);
  shots("home-blocked");
}

TEST_F(PageViews, LinesInOneAndTwoColumns) {
  lines(5);
  f.resize(QSize(600, 800));
  ASSERT_TRUE(load("LinesView"));
  EXPECT_EQ(f.find("linesGrid")->property("columns").toInt(), 1);
  EXPECT_TRUE(textShowing("Auto (fastest)"));
  EXPECT_TRUE(textShowing("Japan IPLC")) << "one column: the flag is the leading tile";
  // The line in use says so beside its check, in words a screen reader hears too.
  EXPECT_TRUE(textShowing("In use"));
  int tiles = 0;
  // `findWhere` serves as a walk here: the predicate returns false for each item, so the search
  // runs through the whole tree and its result is ignored.
  f.findWhere([&](QQuickItem* i) {
    if (!i->objectName().startsWith("line:") && i->objectName() != "automaticRow") return false;
    ++tiles;
    // `Accessible` is an attached type, not a property of the item, so `property()` would not find
    // it. Its name is resolved through the imports of the item's own QML context.
    const QString description =
        QQmlProperty::read(i, "Accessible.description", qmlContext(i)).toString();
    EXPECT_EQ(description.startsWith("In use"), i->property("selected").toBool())
        << i->objectName().toStdString() << ": " << description.toStdString();
    return false;
  });
  // Guards the checks inside the walk: had no item matched by name, none of them would have run
  // and the test would still pass.
  EXPECT_GT(tiles, 1);
  shots("lines-one-column");

  f.resize(QSize(900, 700));
  f.advance(300ms);
  EXPECT_EQ(f.find("linesGrid")->property("columns").toInt(), 2);
  EXPECT_TRUE(textShowing(QString::fromUtf8("\U0001F1EF\U0001F1F5 Japan IPLC")));
  // Five lines in two columns: the last half stays empty.
  auto* last = f.find("line:line-5");
  auto* first = f.find("line:line-1");
  ASSERT_TRUE(last && first);
  // Rows fill as 2, 2 and 1, so "line-5" is alone in the third row and must share the first
  // column's x with "line-1".
  EXPECT_DOUBLE_EQ(last->x(), first->x());
  shots("lines-two-columns");

  // Picking a line returns home.
  f.click(f.find("line:line-4"));
  f.advance(100ms);
  EXPECT_EQ(f.container().read(currentPageLabelProvider), PageLabel::dashboard);
}

TEST_F(PageViews, LinesWithoutAPickerShowTheEmptyState) {
  ASSERT_TRUE(load("LinesView"));
  EXPECT_TRUE(f.find("linesEmpty")->isVisible());
  EXPECT_TRUE(textShowing("No Proxies yet"));
}

TEST_F(PageViews, APickerWithoutLinesShowsTheEmptyStateAndNoActions) {
  // Every member is a built-in outbound: the picker offers no line.
  Group proxy;
  proxy.name = "PROXY";
  proxy.type = GroupType::Selector;
  proxy.all = {Proxy{"DIRECT", "Direct", std::nullopt, std::nullopt},
               Proxy{"REJECT", "Reject", std::nullopt, std::nullopt}};
  f.container().notifier(groupsProvider).setValue({proxy});
  f.resize(QSize(600, 800));
  ASSERT_TRUE(load("LinesView"));
  EXPECT_TRUE(f.find("linesEmpty")->isVisible());
  // The list is hidden rather than absent, so `find` returns it and its visibility is what tells.
  EXPECT_FALSE(f.find("linesScroll")->isVisible());
  EXPECT_TRUE(textShowing("No Proxies yet"));
  EXPECT_FALSE(f.button("Test all")) << "nothing to test";
  shots("lines-empty");
  f.resize(QSize(360, 700));
  f.advance(300ms);
  shots("lines-empty-compact");

  // Lines arriving replace the empty state.
  lines(2);
  // Replaces the groups while the page is open, so the view has to follow the provider without
  // being loaded again.
  f.advance(300ms);
  EXPECT_FALSE(f.find("linesEmpty")->isVisible());
  EXPECT_TRUE(f.find("line:line-1"));
  shots("lines-compact");
}

TEST_F(PageViews, ServiceStatusWithExitAddress) {
  gatewayAccount();
  f.container().notifier(initProvider).setValue(true);
  f.container().notifier(coreStatusProvider).setValue(CoreStatus::connected);
  f.container().notifier(routeTrackerProvider).attach();
  // Gives the attached tracker time to send its open to the fake core before `answerOpen` replies
  // to it.
  f.advance(50ms);
  core->answerOpen(RouteSnapshot{1, 1});
  gateway::ExitIp ip;
  ip.ip = "203.0.113.9";
  ip.country = "JP";
  ip.countryName = "Japan";
  ip.org = "Example Net";
  // Set before the sheet loads, so the address is ready when the sheet asks for it.
  exits->answer = ip;
  f.resize(QSize(900, 900));
  ASSERT_TRUE(load("ServiceStatusSheet"));
  f.advance(300ms);
  EXPECT_TRUE(textShowing("Exit IP"));
  EXPECT_TRUE(textShowing("Not connected · Japan · Example Net"));
  EXPECT_TRUE(textShowing("Google"));
  // Several rows can carry the name "serviceStatus", so the text is part of the search; `find` by
  // name alone might stop at a row in another state.
  EXPECT_EQ(f.findWhere([](QQuickItem* i) {
    return i->objectName() == "serviceStatus" && i->property("text").toString() == "Not checked";
  }) != nullptr,
            true);
  shots("services");

  f.click(f.find("hideIpButton"));
  f.advance(100ms);
  EXPECT_TRUE(f.container().read(appSettingProvider).hideIp);
  // Five stars stand for an address of eleven characters, so the mask does not give away its
  // length.
  EXPECT_TRUE(textShowing("*****"));
  f.resize(QSize(420, 900));
  f.advance(300ms);
  shots("services-compact");
}

// In Arabic the exit address and its details below it both start at the right edge, and so does
// the section's title.
TEST_F(PageViews, ServiceStatusExitAddressInArabic) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  gatewayAccount();
  f.container().notifier(initProvider).setValue(true);
  f.container().notifier(coreStatusProvider).setValue(CoreStatus::connected);
  f.container().notifier(routeTrackerProvider).attach();
  f.advance(50ms);
  core->answerOpen(RouteSnapshot{1, 1});
  gateway::ExitIp ip;
  ip.ip = "203.0.113.9";
  ip.country = "JP";
  ip.countryName = "Japan";
  ip.org = "Example Net";
  exits->answer = ip;
  // Through the shell, which lays the section over the page as the running program does.
  f.resize(QSize(900, 700));
  f.setRightToLeft(true);
  ASSERT_TRUE(load("HomePage"));
  f.container().notifier(currentPageLabelProvider).setValue(PageLabel::services);
  f.advance(600ms);
  QQuickItem* address = f.find("exitIpAddress");
  QQuickItem* details = f.find("exitIpDetails");
  ASSERT_TRUE(address && details);
  // Where each text's drawn line ends on the right.
  auto rightEnd = [](QQuickItem* text) {
    const bool right =
        text->property("effectiveHorizontalAlignment").toInt() == int(Qt::AlignRight);
    const double end = right ? text->width() : text->property("contentWidth").toReal();
    return text->mapToScene(QPointF(end, 0)).x();
  };
  EXPECT_NEAR(rightEnd(address), rightEnd(details), 1.0);
  EXPECT_EQ(address->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
  // Looked up through the localizations, since the title is in Arabic here and an English string
  // would not match.
  QQuickItem* title = textShowing(currentAppLocalizations()->homeExitIp());
  ASSERT_TRUE(title);
  // The section's title starts at the card's edge, the rows' texts after their flag.
  QQuickItem* tile = f.find("exitIpTile");
  ASSERT_TRUE(tile);
  EXPECT_NEAR(rightEnd(title), tile->mapToScene(QPointF(tile->width(), 0)).x(), 24.0);
  EXPECT_GT(rightEnd(title), rightEnd(details));
  shots("services-arabic");
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(PageViews, SitesGridsAndLetterPlaceholders) {
  f.resize(QSize(600, 900));
  ASSERT_TRUE(load("SitesView"));
  auto* grid = f.find("sitesGrid");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->property("columns").toInt(), 6);
  EXPECT_TRUE(textShowing("Search & tools"));
  EXPECT_TRUE(f.find("siteLetter")->isVisible()) << "no favicon: the letter stays";
  shots("sites");
  // One unit narrower than before: six columns start at exactly 600, and 599 still has three.
  f.resize(QSize(599, 900));
  f.advance(100ms);
  EXPECT_EQ(f.find("sitesGrid")->property("columns").toInt(), 3);
}

// Right to left, a category's first site sits at the start (right) edge and its title starts
// there too.
TEST_F(PageViews, SitesStartAtTheRightUnderRightToLeft) {
  f.resize(QSize(600, 900));
  f.setRightToLeft(true);
  ASSERT_TRUE(load("SitesView"));
  auto* grid = f.find("sitesGrid");
  ASSERT_TRUE(grid);
  // Other items may also have a `name`; asking for a `letter` as well narrows the match to the
  // site's tile.
  QQuickItem* google = f.findWhere([](QQuickItem* i) {
    return i->property("name").toString() == "Google" && i->property("letter").isValid();
  });
  QQuickItem* bing = f.findWhere([](QQuickItem* i) {
    return i->property("name").toString() == "Bing" && i->property("letter").isValid();
  });
  ASSERT_TRUE(google && bing);
  const double right = grid->mapToScene(QPointF(grid->width(), 0)).x();
  EXPECT_NEAR(google->mapToScene(QPointF(google->width(), 0)).x(), right, 5);
  EXPECT_LT(bing->mapToScene(QPointF(0, 0)).x(), google->mapToScene(QPointF(0, 0)).x());
  // Still in English, because this test turns the direction and leaves the language alone.
  QQuickItem* title = textShowing("Search & tools");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
  EXPECT_NEAR(title->mapToScene(QPointF(title->width(), 0)).x(), right, 5);
  f.setRightToLeft(false);
}

// The home models made in QML read the neighbours of the container their scope gives, so a sheet
// that scopes a child without them offers none, while the window's scope offers them.
TEST_F(PageViews, HomeModelsReadTheirNeighboursFromTheirScope) {
  home::HomeActions none;  // a television build without the neighbours
  none.isTv = true;
  none.refreshSession = [](state::Container&) { return async::makeReadyFuture(); };
  ui::ScopedContainer sheet(f.container(), {home::homeActionsProvider.overrideWithValue(none)});
  // The models sit under an item whose scope is the `own` property, and the aliases let the test
  // reach them from the root. `own` is filled when the view is loaded, once with the child
  // container and once with null.
  constexpr char kModels[] =
      "import QtQuick\nimport Tarnwick.ViewKit\nimport Tarnwick.Views.Home\nimport "
      "Tarnwick.Views.Lines\nimport Tarnwick.Views.Navigation\nimport Tarnwick.Views.Services\n"
      "Item {\n"
      "  property ScopedContainer own\n"
      "  property alias links: links\n"
      "  property alias banners: banners\n"
      "  Item { ContainerScope.container: own\n"
      "    HomeQuickLinksModel { id: links }\n"
      "    HomeBannersModel { id: banners } }\n"
      "}\n";
  // The null pass falls back to the window's scope, where the neighbours are offered, so the
  // expectations below are written as `!own`. The cast gives both list entries one type; a bare
  // `nullptr` would not let it be deduced.
  for (ui::ScopedContainer* own : {&sheet, static_cast<ui::ScopedContainer*>(nullptr)}) {
    SCOPED_TRACE(own ? "a sheet's child scope" : "the window's scope");
    QQuickItem* view = f.load(kModels, {{"own", QVariant::fromValue<QObject*>(own)}});
    ASSERT_TRUE(view);
    f.advance(100ms);
    QObject* links = view->property("links").value<QObject*>();
    QObject* banners = view->property("banners").value<QObject*>();
    ASSERT_TRUE(links && banners);
    EXPECT_EQ(links->property("shown").toBool(), !own);
    EXPECT_EQ(links->property("accountPagesOffered").toBool(), !own);
    EXPECT_EQ(banners->property("noticeOpens").toBool(), !own);
    // The view must be gone before `sheet`, a local that its scope points to, is destroyed.
    f.unload();
  }
}

// The manage page's rows are keyed by service: after a move a row's switch still switches its
// own service, and the only service left on offers no switch.
TEST_F(PageViews, ServiceManageRowsFollowTheirServiceThroughAMove) {
  ASSERT_TRUE(load("ServiceManageView"));
  const auto targets = f.container().read(serviceTargetsProvider);
  ASSERT_GE(targets.size(), 3u);
  auto rowOf = [&](const std::string& id) {
    return f.find(QString::fromStdString("manage:" + id));
  };
  auto switchOf = [&](QQuickItem* row) {
    // Searches the whole scene and keeps what lies under the row. The class is matched by its full
    // name as a string, so renaming or moving SwitchControl breaks this without a build error.
    return f.findWhere([&](QQuickItem* i) {
      return row->isAncestorOf(i) && i->inherits("tw::ui::SwitchControl");
    });
  };
  const std::string last = targets.back().id;
  QQuickItem* row = rowOf(last);
  ASSERT_TRUE(row);
  const double before = row->y();
  f.container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    // Moves the last service to the front and keeps the others in order: a, b, c becomes c, a, b.
    std::vector<std::string> order{last};
    for (const auto& t : targets)
      if (t.id != last) order.push_back(t.id);
    p.serviceOrder = order;
    return p;
  });
  f.advance(300ms);
  // Compares pointers to prove that the row was kept and not rebuilt. It has to come before `row`
  // is used again, because a rebuilt list would leave that pointer dangling.
  ASSERT_EQ(rowOf(last), row) << "the row stays and moves";
  EXPECT_LT(row->y(), before);
  EXPECT_LT(row->y(), rowOf(targets[0].id)->y());
  QQuickItem* toggle = switchOf(row);
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(toggle->property("value").toBool());
  QMetaObject::invokeMethod(toggle, "activate");
  f.advance(300ms);
  // The list must hold the moved service and nothing else. A switch still bound to its old
  // position would have turned off another one.
  EXPECT_EQ(f.container().read(appSettingProvider).disabledServices,
            (std::vector<std::string>{last}));
  EXPECT_FALSE(switchOf(row)->property("value").toBool()) << "its own switch shows it off";
  shots("services-manage");
}

}  // namespace
}  // namespace tw::test
