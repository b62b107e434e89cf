// The navigation shell in QML: the layout of each width class (sidebar, dock or bar), the
// sidebar's toggle by mode, the compact page move on the frame clock, Back through the shown
// page's own navigator, the pages a shown page's view models open going on that navigator, keyboard
// focus kept in the sidebar, the page surface left undrawn only under home's opaque glow, and
// review screenshots.
#include <gtest/gtest.h>

#include <optional>

#include <QAbstractItemModel>
#include <QColor>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "ui/layout/page_scopes.h"
#include "ui/navigation/navigator.h"
#include "views/navigation/home_page_view.h"
#include "views/navigation/home_shell_model.h"
#include "views/navigation/navigation.h"
#include "views/shared/config_editor.h"
#include "views/shared/view_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using std::chrono::milliseconds;

constexpr char kHome[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import Tarnwick.Views.Navigation\n"
    "Item {\n"
    "  ViewSizeReporter { anchors.fill: parent }\n"
    "  HomePage { objectName: 'home'; anchors.fill: parent }\n"
    "}\n";

// The root as the window has it: the home page is the root navigator's first page.
constexpr char kHomeAtRoot[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import Tarnwick.Views.Navigation\n"
    "Item {\n"
    "  ViewSizeReporter { anchors.fill: parent }\n"
    "  Navigator {\n"
    "    objectName: 'rootNavigator'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { HomePage { objectName: 'home' } }\n"
    "  }\n"
    "}\n";

struct Home : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  // Every page is offered, built or not: the far moves need four of them.
  test::ViewFixture f{
      {pageBuiltProvider.overrideWithValue(PageBuilt([](const NavigationPage&) { return true; }))},
      QSize(1000, 640)};
  // The settings outlive the view as the app's configuration holds them; unheld they would go
  // back to their defaults before the shell reads them.
  state::Subscription settingsHeld = f.container().listen(
      appSettingProvider, [](const AppSettingProps*, const AppSettingProps&) {});
  // The pages ask the root for its dialogs.
  TipDialog dialogs;
  ShellRoot root{f.container(), ShellRoot::Parts{&dialogs, nullptr, nullptr, nullptr, QUrl()}};
  bool installed = (ShellRoot::install(&f.engine(), &root), true);
  QQuickItem* home = nullptr;
  HomeShellModel* model = nullptr;
  int closes = 0;

  void open(QSize size, bool floating = true, TabAnimation animation = TabAnimation::slide,
            const char* qml = kHome) {
    f.container().notifier(appSettingProvider).update([&](AppSettingProps s) {
      s.floatingNavigationBar = floating;
      s.tabAnimation = animation;
      return s;
    });
    f.resize(size);
    ASSERT_TRUE(f.load(qml));
    f.advance(milliseconds(400));
    home = f.find("home");
    ASSERT_TRUE(home);
    model = qobject_cast<HomeShellModel*>(home->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    model->setCloseHandler([this] { ++closes; });
  }
  bool shown(const char* name) {
    QQuickItem* item = f.find(name);
    if (!item) return false;
    for (QQuickItem* i = item; i; i = i->parentItem()) {
      if (!i->isVisible() || i->opacity() == 0) return false;
    }
    return item->width() > 0 && item->height() > 0;
  }
  void toPage(PageLabel label) {
    f.container().notifier(currentPageLabelProvider).setValue(label);
    f.settle();
  }
  QQuickItem* slot(const char* label) { return f.find(QString("navShellSlot_") + label); }
  bool back() {
    bool result = false;
    EXPECT_TRUE(QMetaObject::invokeMethod(home, "back", Q_RETURN_ARG(bool, result)));
    f.settle();
    return result;
  }
};

TEST_F(Home, CompactWithTheFloatingDock) {
  open({500, 700}, true);
  EXPECT_FALSE(shown("navigationSidebar"));
  ASSERT_TRUE(shown("navShellDock"));
  EXPECT_FALSE(shown("navShellBottomBar"));
  QQuickItem* dock = f.find("navShellDock");
  auto* destinations = dock->property("destinations").value<QAbstractItemModel*>();
  ASSERT_TRUE(destinations);
  EXPECT_EQ(destinations->rowCount(), 4);
  // The page body keeps the dock's inset clear.
  QQuickItem* view = f.find("navShellPageView");
  ASSERT_TRUE(view);
  const double inset =
      QQmlProperty::read(view, "BottomInsetScope.inset", qmlContext(view)).toDouble();
  EXPECT_GT(inset, 0);
  EXPECT_EQ(inset, dock->property("inset").toDouble());
  f.screenshot("home-500-dock");
}

TEST_F(Home, CompactWithTheBottomBar) {
  open({500, 700}, false);
  EXPECT_FALSE(shown("navShellDock"));
  ASSERT_TRUE(shown("navShellBottomBar"));
  EXPECT_TRUE(f.find("bottomBarDestination_3"));
  EXPECT_FALSE(f.find("bottomBarDestination_4")) << "further pages never appear";
  QQuickItem* view = f.find("navShellPageView");
  EXPECT_EQ(QQmlProperty::read(view, "BottomInsetScope.inset", qmlContext(view)).toDouble(), 0);
  f.click(f.find("bottomBarDestination_1"));
  EXPECT_EQ(f.container().read(currentPageLabelProvider), PageLabel::proxies);
  f.advance(milliseconds(400));
  f.screenshot("home-500-bar");
}

TEST_F(Home, LaptopRailFloatsItsPaneAndStoresNothing) {
  open({700, 640});
  ASSERT_TRUE(shown("navigationSidebar"));
  EXPECT_FALSE(shown("navShellDock"));
  EXPECT_FALSE(shown("navShellBottomBar"));
  QQuickItem* sidebar = f.find("navigationSidebar");
  EXPECT_EQ(sidebar->width(), 48);
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  EXPECT_TRUE(sidebar->property("floatingShown").toBool());
  EXPECT_TRUE(f.container().read(appSettingProvider).sidebarExpanded) << "unchanged";
  EXPECT_EQ(sidebar->width(), 48) << "the rail stays a rail";
  f.screenshot("home-700-floating");
  // The pane lies in the window's overlay, outside the view: it still takes the view's theme.
  f.setDark(true);
  QQuickItem* pane =
      f.findWhere([](QQuickItem* item) { return item->objectName() == "sidebarFloatingPanel"; });
  ASSERT_TRUE(pane);
  EXPECT_LT(pane->property("color").value<QColor>().lightnessF(), 0.5);
  f.screenshot("home-700-floating");
}

TEST_F(Home, DesktopToggleExpandsCollapsesAndStores) {
  open({1000, 640});
  QQuickItem* sidebar = f.find("navigationSidebar");
  ASSERT_TRUE(sidebar);
  EXPECT_EQ(sidebar->width(), 220);
  f.screenshot("home-1000");
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  EXPECT_FALSE(f.container().read(appSettingProvider).sidebarExpanded);
  EXPECT_EQ(sidebar->width(), 48);
  EXPECT_EQ(f.container().read(sideWidthProvider), 49) << "rail and its border";
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  EXPECT_TRUE(f.container().read(appSettingProvider).sidebarExpanded);
  EXPECT_EQ(sidebar->width(), 220);
}

TEST_F(Home, AFurtherPageMarksTheFirstItem) {
  open({1000, 640});
  toPage(PageLabel::profiles);
  f.advance(milliseconds(50));
  EXPECT_EQ(f.find("navigationSidebar")->property("selectedIndex").toInt(), 0);
  EXPECT_EQ(slot("dashboard")->x(), 0);
  EXPECT_TRUE(slot("dashboard")->isVisible());
}

TEST_F(Home, WidePageChangesJump) {
  open({1000, 640});
  toPage(PageLabel::tools);
  EXPECT_EQ(slot("tools")->x(), 0);
  EXPECT_FALSE(slot("dashboard")->isVisible());
}

TEST_F(Home, CompactFarMoveSlidesOneSlotThroughTheSwap) {
  open({500, 700}, true, TabAnimation::slide);
  toPage(PageLabel::tools);
  f.advance(milliseconds(150));
  // The first page left from the slot next to the target; both are on screen, moving.
  QQuickItem* first = slot("dashboard");
  QQuickItem* target = slot("tools");
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(target->isVisible());
  EXPECT_LT(first->x(), 0);
  EXPECT_GT(target->x(), 0);
  EXPECT_NEAR(target->x() - first->x(), 500, 1e-6);
  EXPECT_FALSE(slot("proxies")->isVisible());
  f.advance(milliseconds(200));
  EXPECT_EQ(target->x(), 0);
  EXPECT_FALSE(first->isVisible());
}

TEST_F(Home, CompactFadeCrossFadesInPlace) {
  open({500, 700}, true, TabAnimation::fade);
  toPage(PageLabel::tools);
  f.advance(milliseconds(110));
  QQuickItem* first = slot("dashboard");
  QQuickItem* target = slot("tools");
  EXPECT_NEAR(first->x(), 0, 1e-6);
  EXPECT_NEAR(target->x(), 0, 1e-6);
  EXPECT_GT(first->opacity(), 0);
  EXPECT_LT(first->opacity(), 1);
  EXPECT_NEAR(first->opacity() + target->opacity(), 1, 1e-6);
  f.advance(milliseconds(200));
  EXPECT_EQ(target->opacity(), 1);
}

// The page area's own surface is left undrawn only while home's opaque glow covers all of it:
// any move, fade or other page shows it again, as does a bar below the page.
TEST_F(Home, ThePageSurfaceIsDrawnWhereverHomesGlowLeavesItUncovered) {
  struct Case {
    const char* what;
    QSize size;
    bool floating;
    TabAnimation animation;
    std::optional<PageLabel> to;
    int after;  // ms
    bool drawn;
  };
  const Case cases[] = {
      {"home, wide", {1000, 640}, true, TabAnimation::slide, std::nullopt, 0, false},
      {"home, compact with the dock",
       {500, 700},
       true,
       TabAnimation::slide,
       std::nullopt,
       0,
       false},
      {"home above the bottom bar", {500, 700}, false, TabAnimation::slide, std::nullopt, 0, true},
      {"another page, wide", {1000, 640}, true, TabAnimation::slide, PageLabel::tools, 0, true},
      {"home sliding away", {500, 700}, true, TabAnimation::slide, PageLabel::proxies, 100, true},
      {"home fading out", {500, 700}, true, TabAnimation::fade, PageLabel::proxies, 100, true},
      {"another page, slid in",
       {500, 700},
       true,
       TabAnimation::slide,
       PageLabel::proxies,
       600,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.container().notifier(currentPageLabelProvider).setValue(PageLabel::dashboard);
    open(c.size, c.floating, c.animation);
    if (c.to) {
      toPage(*c.to);
      f.advance(milliseconds(c.after));
    }
    QQuickItem* surface = f.find("navShellPageSurface");
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->isVisible(), c.drawn);
    f.unload();
  }
}

TEST_F(Home, BackClosesASubPageFirstThenTheWindow) {
  open({1000, 640});
  auto* nav = qobject_cast<ui::Navigator*>(f.find("dashboard_navigator"));
  ASSERT_TRUE(nav);
  QQmlComponent page(&f.engine());
  page.setData("import QtQuick\nItem { objectName: 'subPage' }\n", QUrl());
  nav->push(&page);
  f.advance(milliseconds(600));
  // A page out of sight keeps what it opened on its own navigator.
  auto* away = qobject_cast<ui::Navigator*>(f.findWhere([nav](QQuickItem* item) {
    return item != nav && qobject_cast<ui::Navigator*>(item) &&
           item->objectName().endsWith("_navigator");
  }));
  ASSERT_TRUE(away);
  away->push(&page);
  f.advance(milliseconds(600));
  ASSERT_TRUE(nav->canPop());
  EXPECT_FALSE(back());
  f.advance(milliseconds(600));
  EXPECT_FALSE(nav->canPop()) << "only the sub-page closed";
  EXPECT_EQ(closes, 0);
  back();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(away->canPop()) << "the page out of sight kept its sub-page";
}

TEST_F(Home, BackAtTheRootNavigatorReachesTheHomePage) {
  open({1000, 640}, true, TabAnimation::slide, kHomeAtRoot);
  auto* root = qobject_cast<ui::Navigator*>(f.find("rootNavigator"));
  auto* nav = qobject_cast<ui::Navigator*>(f.find("dashboard_navigator"));
  ASSERT_TRUE(root && nav);
  QQmlComponent page(&f.engine());
  page.setData("import QtQuick\nItem { objectName: 'subPage' }\n", QUrl());
  nav->push(&page);
  f.advance(milliseconds(600));
  // Escape goes to the root navigator, which has nothing to pop: the home page decides.
  EXPECT_TRUE(root->handleBack());
  f.advance(milliseconds(600));
  EXPECT_FALSE(nav->canPop()) << "the page opened inside the shown page closed";
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(root->handleBack());
  f.settle();
  EXPECT_EQ(closes, 1) << "then the window closes by the settings";
  EXPECT_EQ(root->depth(), 1);
}

TEST_F(Home, OnlyTheShownPageIsActive) {
  open({1000, 640});
  toPage(PageLabel::proxies);
  f.advance(milliseconds(50));
  auto activeOf = [&](const char* label) {
    QQuickItem* s = slot(label);
    QQuickItem* page = s ? s->childItems().value(0) : nullptr;
    QQuickItem* content = page ? page->property("page").value<QQuickItem*>() : nullptr;
    if (!content) return -1;
    // Read through the attached type itself: the page's own context (the page table's file)
    // need not import the toolkit by name.
    auto* scope = qobject_cast<ui::PageActivityScopeAttached*>(
        qmlAttachedPropertiesObject<ui::PageActivityScope>(content, true));
    return scope && scope->active() ? 1 : 0;
  };
  EXPECT_EQ(activeOf("proxies"), 1);
  // Pages not shown keep their state but do not tick and take no focus.
  EXPECT_EQ(activeOf("dashboard"), 0);
  EXPECT_FALSE(slot("dashboard")->childItems().value(0)->isEnabled());
}

// What the shown page's view models open goes on that page's own navigator, beside the sidebar;
// a page out of sight takes none. In the compact layout, where the pages share the window's
// navigator, it goes there.
TEST_F(Home, APageOpenedByIdGoesOnTheShownPagesNavigator) {
  auto requests = f.container().read(views::viewRequestsProvider);
  const auto depths = [this] {
    std::vector<int> out;
    for (const char* name : {"rootNavigator", "dashboard_navigator", "proxies_navigator"}) {
      auto* nav = qobject_cast<ui::Navigator*>(f.find(name));
      out.push_back(nav ? nav->depth() : -1);
    }
    return out;
  };
  open({1000, 640}, true, TabAnimation::slide, kHomeAtRoot);
  toPage(PageLabel::proxies);
  f.advance(milliseconds(50));
  requests->open(views::PageId::Disclaimer).ignore();
  f.advance(milliseconds(800));
  ASSERT_TRUE(f.find("disclaimerView"));
  EXPECT_EQ(depths(), (std::vector<int>{1, 1, 2}));
  qobject_cast<ui::Navigator*>(f.find("proxies_navigator"))->pop();
  f.advance(milliseconds(800));
  toPage(PageLabel::dashboard);
  f.advance(milliseconds(50));
  requests->open(views::PageId::Disclaimer).ignore();
  f.advance(milliseconds(800));
  EXPECT_EQ(depths(), (std::vector<int>{1, 2, 1}));
  EXPECT_FALSE(f.screenshot("page-by-id-wide").isEmpty());
  f.unload();

  open({420, 760}, true, TabAnimation::slide, kHomeAtRoot);
  requests->open(views::PageId::Disclaimer).ignore();
  f.advance(milliseconds(800));
  ASSERT_TRUE(f.find("disclaimerView"));
  EXPECT_EQ(depths(), (std::vector<int>{2, -1, -1}));
  EXPECT_FALSE(f.screenshot("page-by-id-compact").isEmpty());
}

// The custom-resources menu's pool goes on the Advanced page's navigator, also once the profiles
// page (which opens the pool as well) has been shown.
TEST_F(Home, TheMenusPagesGoOnTheAdvancedPagesNavigator) {
  auto requests = f.container().read(views::viewRequestsProvider);
  open({1000, 640}, true, TabAnimation::slide, kHomeAtRoot);
  toPage(PageLabel::profiles);
  f.advance(milliseconds(400));
  toPage(PageLabel::tools);
  f.advance(milliseconds(400));
  requests->open(views::PageId::CustomResources).ignore();
  f.advance(milliseconds(800));
  QQuickItem* proxies = f.find("configMenu_proxies");
  ASSERT_TRUE(proxies);
  f.click(proxies);
  f.advance(milliseconds(800));
  QQuickItem* pool = f.find("customProxiesPage");
  ASSERT_TRUE(pool) << "the pool opens";
  auto* tools = qobject_cast<ui::Navigator*>(f.find("tools_navigator"));
  ASSERT_TRUE(tools);
  EXPECT_EQ(tools->depth(), 3) << "the hub, the menu, the pool";
  EXPECT_TRUE(shown("customProxiesPage"));
}

// A quick edit from a page without an editor host of its own (a settings page's) opens the
// editor on the shown page's navigator.
TEST_F(Home, AQuickEditFromAPageWithoutItsOwnEditorHostOpensTheEditor) {
  open({1000, 640}, true, TabAnimation::slide, kHomeAtRoot);
  toPage(PageLabel::tools);
  f.advance(milliseconds(400));
  views::ConfigEdit edit(QStringLiteral("DNS"), "ipv6: true\n");
  edit.onLeave = [](const std::string&, const views::EditorContent&) {
    return async::makeReadyFuture(true);
  };
  auto edited = f.container().read(views::configEditorProvider)->edit(std::move(edit));
  f.advance(milliseconds(800));
  EXPECT_FALSE(edited.hasError()) << "some host shows the editor";
  ASSERT_TRUE(f.find("editorPage"));
  auto* tools = qobject_cast<ui::Navigator*>(f.find("tools_navigator"));
  ASSERT_TRUE(tools);
  EXPECT_EQ(tools->depth(), 2) << "the hub, the editor";
}

TEST_F(Home, KeyboardChoiceInTheSidebarKeepsFocusThere) {
  open({1000, 640});
  QQuickItem* destination = f.find("sidebarDestination_2");
  ASSERT_TRUE(destination);
  destination->forceActiveFocus(Qt::TabFocusReason);
  f.settle();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&f.window(), &press);
  QCoreApplication::sendEvent(&f.window(), &release);
  f.advance(milliseconds(50));
  EXPECT_EQ(f.container().read(currentPageLabelProvider), PageLabel::services);
  EXPECT_EQ(f.window().activeFocusItem(), destination);
}

// A new language recaptions the sidebar, the bar and the dock in place: the focused sidebar
// destination is the same item afterwards and keeps the focus.
TEST_F(Home, ANewLanguageKeepsTheFocusedDestination) {
  open({1000, 640});
  QQuickItem* destination = f.find("sidebarDestination_1");
  ASSERT_TRUE(destination);
  destination->forceActiveFocus(Qt::TabFocusReason);
  f.settle();
  EXPECT_EQ(destination->property("accessibleName").toString(), "Lines");
  AppLocalizations::load(l10n::Locale{"fr", "", ""});
  f.container().notifier(loadedLocaleProvider).setValue(std::string("fr"));
  f.advance(milliseconds(50));
  EXPECT_EQ(f.find("sidebarDestination_1"), destination);
  EXPECT_EQ(destination->property("accessibleName").toString(), "Lignes");
  EXPECT_EQ(f.window().activeFocusItem(), destination);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f.container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f.settle();
}

// A live switch to a right-to-left language under a pointer that does not move: the sidebar
// crosses to the far edge, and its toggle shows no tooltip by the page title, neither the one the
// pointer had called up before nor one for the toggle that came to lie under it. The pointer's
// next move over the toggle calls the tooltip up again, in the new language.
TEST_F(Home, ALiveSwitchToArabicLeavesNoTooltipByTheTitle) {
  auto tipShown = [&](const QString& text) {
    return f.findWhere([&](QQuickItem* i) {
      return i->isVisible() && i->property("text").toString() == text &&
             !i->property("tooltip").isValid() && !i->property("accessibleName").isValid();
    }) != nullptr;
  };
  auto switchTo = [&](const char* language, bool rtl) {
    AppLocalizations::load(l10n::Locale{language, "", ""});
    f.container().notifier(loadedLocaleProvider).setValue(std::string(language));
    f.setRightToLeft(rtl);
    f.settle();
  };
  struct Case {
    const char* name;
    bool tipFirst;  // the pointer rests on the toggle before, else where it will lie after
  };
  for (const Case& c :
       {Case{"resting on the toggle", true}, Case{"where the toggle comes", false}}) {
    SCOPED_TRACE(c.name);
    open({1280, 720});
    QQuickItem* toggle = f.find("sidebarToggle");
    ASSERT_TRUE(toggle);
    const QPointF over = toggle->mapToScene({toggle->width() / 2, toggle->height() / 2});
    const QPointF parked = c.tipFirst ? over : QPointF(1280 - over.x(), over.y());
    f.move({700, 400});
    f.move(parked);
    if (c.tipFirst) {
      // The tooltip's delay runs on the wall clock.
      ASSERT_TRUE(f.pumpUntil([&] { return tipShown("Collapse"); }, milliseconds(3000)));
      f.screenshot("toggle-tooltip");
    }
    switchTo("ar", true);
    const QString collapse = currentAppLocalizations()->showLess();
    // Long enough for a tooltip's delay, had the hover called one up.
    f.pumpUntil([] { return false; }, milliseconds(1200));
    EXPECT_FALSE(tipShown("Collapse")) << "no English tooltip left";
    EXPECT_FALSE(tipShown(collapse)) << "no Arabic one for a hover the user did not make";
    f.screenshot(c.tipFirst ? "after-live-arabic" : "after-live-arabic-parked");
    if (!c.tipFirst) {
      f.move(parked + QPointF(3, 1));
      EXPECT_TRUE(f.pumpUntil([&] { return tipShown(collapse); }, milliseconds(3000)))
          << "a move over the toggle calls its tooltip up";
      f.screenshot("arabic-toggle-tooltip");
    }
    switchTo("en", false);
    f.unload();
  }
}

TEST_F(Home, ScreenshotsOfEachWidthClass) {
  for (bool rtl : {false, true}) {
    for (bool dark : {false, true}) {
      for (int width : {500, 700, 1000}) {
        f.setRightToLeft(rtl);
        f.setDark(dark);
        open({width, 640});
        f.advance(milliseconds(400));
        f.screenshot(QString("home-%1").arg(width));
      }
    }
  }
}

}  // namespace
}  // namespace tw
