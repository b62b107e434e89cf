// The shell's model: the width classes (dock, bar, sidebar, its expansion and toggle), the
// shown page for a page outside the items, navigation that only sets the current label, the
// recorded sidebar width and the window close on Back.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/navigation/navigation_providers.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route_stack.h"
#include "views/navigation/home_shell_model.h"
#include "views/navigation/navigation.h"

namespace tw {
namespace {

// Every page is offered here, built or not, as a build with all of them would.
state::Container everyPageOffered() {
  return state::Container(
      {pageBuiltProvider.overrideWithValue(PageBuilt([](const NavigationPage&) { return true; }))});
}

struct Shell : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container = everyPageOffered();
  void set(double width, double height = 600) {
    container.notifier(viewSizeProvider).setValue(ViewSize{width, height});
    scheduler.runUntilIdle();
  }
  void setting(bool floating, bool expanded) {
    container.notifier(appSettingProvider).update([&](AppSettingProps s) {
      s.floatingNavigationBar = floating;
      s.sidebarExpanded = expanded;
      return s;
    });
    scheduler.runUntilIdle();
  }
};

TEST_F(Shell, TheWidthClassesPickTheNavigation) {
  struct Case {
    double width;
    bool floating;
    bool dock, bar, sidebar, expanded, canToggle;
  };
  const Case cases[] = {
      {500, true, true, false, false, false, false},
      {500, false, false, true, false, false, false},
      {700, true, false, false, true, false, false},  // laptop: a rail, no toggle
      {1000, true, false, false, true, true, true},
  };
  HomeShellModel model(&container);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    setting(c.floating, true);
    set(c.width);
    EXPECT_TRUE(model.ready());
    EXPECT_EQ(model.dockShown(), c.dock);
    EXPECT_EQ(model.barShown(), c.bar);
    EXPECT_EQ(model.sidebarShown(), c.sidebar);
    EXPECT_EQ(model.sidebarExpanded(), c.expanded);
    EXPECT_EQ(model.canToggleSidebar(), c.canToggle);
    EXPECT_EQ(model.labels(), (QStringList{"dashboard", "proxies", "services", "tools"}))
        << "the further pages never appear";
  }
}

TEST_F(Shell, TheToggleIsStoredOnlyInTheDesktopMode) {
  HomeShellModel model(&container);
  set(700);
  model.toggleSidebar();
  scheduler.runUntilIdle();
  EXPECT_TRUE(container.read(appSettingProvider).sidebarExpanded) << "laptop: nothing stored";
  set(1000);
  EXPECT_TRUE(model.sidebarExpanded());
  model.toggleSidebar();
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.read(appSettingProvider).sidebarExpanded);
  EXPECT_FALSE(model.sidebarExpanded());
  model.toggleSidebar();
  scheduler.runUntilIdle();
  EXPECT_TRUE(model.sidebarExpanded());
}

TEST_F(Shell, NavigationOnlySetsTheCurrentLabel) {
  HomeShellModel model(&container);
  set(1000);
  model.toPageAt(2);
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(currentPageLabelProvider), PageLabel::services);
  EXPECT_EQ(model.shownLabel(), "services");
  EXPECT_EQ(model.currentIndex(), 2);

  // A page of the tools view: the first item is shown and marked.
  model.toPage("profiles");
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(currentPageLabelProvider), PageLabel::profiles);
  EXPECT_EQ(model.shownLabel(), "dashboard");
  EXPECT_EQ(model.currentIndex(), 0);

  // Unknown labels and indexes change nothing.
  model.toPage("nowhere");
  model.toPageAt(9);
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(currentPageLabelProvider), PageLabel::profiles);
}

TEST_F(Shell, NothingIsReadyBeforeTheViewHasASize) {
  HomeShellModel model(&container);
  EXPECT_FALSE(model.ready());
  set(1000, 0);
  EXPECT_FALSE(model.ready());
  set(1000, 600);
  EXPECT_TRUE(model.ready());
}

TEST_F(Shell, TheSidebarWidthAndTheWindowControls) {
  HomeShellModel model(&container);
  set(1000);
  model.reportContentWidth(780);
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(sideWidthProvider), 220);
  model.reportContentWidth(1000);
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(sideWidthProvider), 0);

  EXPECT_EQ(model.windowControls(), QSizeF(0, 0));
  container.notifier(versionProvider).setValue(11);
  scheduler.runUntilIdle();
  EXPECT_EQ(model.windowControls(), QSizeF(78, 32));
}

TEST_F(Shell, BackWithNothingOpenClosesTheWindow) {
  HomeShellModel model(&container);
  int closes = 0;
  model.setCloseHandler([&] { ++closes; });
  EXPECT_FALSE(model.back()) << "the pop scope itself pops nothing";
  EXPECT_EQ(closes, 1);
}

// Back closes what the shown page opened on its own route stack first, never what a page out of
// sight opened; a stack unlinked (its page went) is forgotten, another's unlink leaves it.
TEST_F(Shell, BackClosesTheShownPagesOwnPagesFirst) {
  set(1000);
  HomeShellModel model(&container);
  ASSERT_GE(model.labels().size(), 2);
  int closes = 0;
  model.setCloseHandler([&] { ++closes; });
  ui::ManualFrameClock clock;
  ui::RouteStack shown{clock}, hidden{clock}, other{clock};
  auto open = [&](ui::RouteStack& s) {
    if (s.count() == 0) s.add(new ui::Route(ui::RouteKind::page, s));
    s.pushPage(true, {});
    for (int t = 0; t < 1000; t += 16) clock.advance(std::chrono::milliseconds(16));
  };
  open(shown);
  open(hidden);
  const QString label = model.shownLabel();
  const QString away = model.labels().at(0) == label ? model.labels().at(1) : model.labels().at(0);
  model.setPageStack(label, &shown, true);
  model.setPageStack(away, &hidden, true);

  EXPECT_FALSE(model.back());
  for (int t = 0; t < 1000; t += 16) clock.advance(std::chrono::milliseconds(16));
  EXPECT_FALSE(shown.canPop()) << "the shown page's own page closed";
  EXPECT_TRUE(hidden.canPop()) << "a page out of sight keeps its pages";
  EXPECT_EQ(closes, 0);
  model.back();
  EXPECT_EQ(closes, 1) << "nothing left open on the shown page: the window closes";

  open(shown);
  model.setPageStack(label, &other, false);
  model.back();
  EXPECT_EQ(closes, 1) << "another stack's unlink leaves the shown page's linked";
  open(shown);
  model.setPageStack(label, &shown, false);
  model.back();
  EXPECT_EQ(closes, 2) << "an unlinked stack is not asked";
  EXPECT_TRUE(shown.canPop());
}

// Without a page table (or for a label no page has) there is no page to show: the shell shows
// its empty state naming the label.
TEST_F(Shell, MissingPagesHaveNoPage) {
  HomeShellModel model(&container);
  EXPECT_EQ(model.pageOf("nowhere"), nullptr);
  EXPECT_EQ(model.pageOf("tools"), nullptr);
  views::PageTable pages;
  model.setPages(&pages);
  EXPECT_EQ(model.pageOf("services"), nullptr) << "a table without that page";
}

// The pages are the state of the container whose shell was made: a run after it, or one beside
// it, starts without them and gets its own when its shell is made.
TEST_F(Shell, TheShellGivesThePagesToItsOwnContainerOnly) {
  state::Container other = everyPageOffered();
  {
    HomeShellModel model(&container);
    EXPECT_EQ(container.read(navigationItemsStateProvider).value.size(), 6u);
  }
  EXPECT_EQ(container.read(navigationItemsStateProvider).value.size(), 6u);
  EXPECT_TRUE(other.read(navigationItemsStateProvider).value.empty());
  HomeShellModel model(&other);
  EXPECT_EQ(other.read(navigationItemsStateProvider).value.size(), 6u);
  EXPECT_EQ(model.labels(), (QStringList{"dashboard", "proxies", "services", "tools"}));
}

// A page whose view is not built is not offered, in the bar, the dock or the further pages;
// asked for anyway, the first page shows.
TEST_F(Shell, PagesNotBuiltAreNotOffered) {
  state::Container built({pageBuiltProvider.overrideWithValue(
      PageBuilt([](const NavigationPage& page) { return page.label != PageLabel::tools; }))});
  HomeShellModel model(&built);
  built.notifier(viewSizeProvider).setValue(ViewSize{1000, 600});
  scheduler.runUntilIdle();
  EXPECT_EQ(model.labels(), (QStringList{"dashboard", "proxies", "services"}));
  EXPECT_EQ(built.read(navigationItemsStateProvider).value.size(), 5u);
  model.toPage("tools");
  scheduler.runUntilIdle();
  EXPECT_EQ(model.shownLabel(), "dashboard");
}

// The entries carry their captions in the current language. A new language relabels them in
// place and a page that stops being offered leaves alone: the rows that stay are never removed
// and put back, so the sidebar keeps their delegates, and the keyboard focus on one.
TEST_F(Shell, TheEntriesChangeInPlaceForANewLanguageOrAPageLess) {
  const auto english = [this] {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    container.notifier(loadedLocaleProvider).setValue(std::string("en"));
    scheduler.runUntilIdle();
  };
  english();
  HomeShellModel model(&container);
  set(1000);
  model.toPage("proxies");
  scheduler.runUntilIdle();
  const HomeShellModel::DestinationModel& rows = model.destinationModel();
  const auto labels = [&] {
    std::vector<std::string> out;
    for (const DestinationRow& r : rows.rows()) out.push_back(r.label);
    return out;
  };
  ASSERT_EQ(labels(), (std::vector<std::string>{"Home", "Lines", "Service status", "Me"}));
  EXPECT_EQ(rows.at(1).page, "proxies");
  EXPECT_EQ(rows.at(1).captionKey, "navLines");

  QAbstractItemModel* m = model.destinations();
  QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(m, &QAbstractItemModel::modelReset);
  QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
  AppLocalizations::load(l10n::Locale{"fr", "", ""});
  container.notifier(loadedLocaleProvider).setValue(std::string("fr"));
  scheduler.runUntilIdle();
  EXPECT_EQ(labels()[0], "Accueil");
  EXPECT_EQ(labels()[1], "Lignes");
  EXPECT_EQ(removed.count() + inserted.count() + reset.count(), 0);
  ASSERT_FALSE(changed.empty());
  const int labelRole = HomeShellModel::DestinationModel::roleOf("label");
  for (const auto& args : changed)
    EXPECT_EQ(args.at(2).value<QList<int>>(), QList<int>{labelRole}) << "only the captions";
  EXPECT_EQ(model.currentIndex(), 1);
  EXPECT_EQ(m->data(m->index(1, 0), labelRole).toString(), "Lignes");
  english();

  // The services page goes: only its row leaves.
  changed.clear();
  container.notifier(navigationItemsProvider)
      .setValue(Navigation::getItems(
          [](const NavigationPage& page) { return page.label != PageLabel::services; }));
  scheduler.runUntilIdle();
  ASSERT_EQ(labels(), (std::vector<std::string>{"Home", "Lines", "Me"}));
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(1).toInt(), 2);
  EXPECT_EQ(removed.at(0).at(2).toInt(), 2);
  EXPECT_EQ(inserted.count() + reset.count(), 0);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(model.currentIndex(), 1);
}

}  // namespace
}  // namespace tw
