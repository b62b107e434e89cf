// The profile pages in QML over the bench: the empty library, the grid and its columns, each
// kind's card menu, delete through the question, the edit view's checks, the extend and sort
// sheets; with review screenshots (light, dark, compact, right-to-left).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlListReference>
#include <QQmlProperty>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "support/view_fixture.h"
#include "ui/navigation/navigator.h"
#include "ui/popup/popup_layer.h"
#include "viewkit/container_scope.h"
#include "views/shared/config_editor.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

Profile make(int64_t id, ProfileType type, const std::string& label) {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = label;
  p.autoUpdate = false;
  if (type == ProfileType::url) p.url = "https://sub.example/" + std::to_string(id);
  return p;
}

struct ProfilesViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  std::vector<state::Override> extra;  // more overrides for the next start()

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    f.reset();
  }
  void start(QSize size = {900, 640}) {
    f = std::make_unique<ViewFixture>(bench.overrides(extra), size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
  }
  state::Subscription keep;
  void library() {
    Profile sub = make(2, ProfileType::url, "Office subscription");
    sub.subscriptionInfo = SubscriptionInfo{3LL << 30, 1LL << 30, 50LL << 30, 1893456000};
    sub.lastUpdateDate = Timestamp(nowDateTime() - 2h);
    for (const Profile& p :
         {make(1, ProfileType::file, "Home"), sub, make(3, ProfileType::custom, "Built here"),
          make(4, ProfileType::url, "Travel")})
      f->container().notifier(profilesProvider).put(p);
    f->container().notifier(currentProfileIdProvider).setValue(int64_t{1});
    f->scheduler().runUntilIdle();
  }
  QQuickItem* load() {
    QQuickItem* view = f->load(kProfilesWalkHost);
    f->advance(600ms);
    return view;
  }
  QQuickItem* card(int64_t id) { return f->find("profileCard_" + QString::number(id)); }
  // The library on screen with the subscription's edit view open over it.
  void openEdit() {
    start();
    library();
    bench.writeFile(2, "proxies: []\n");
    ASSERT_TRUE(load());
    openMenu(card(2));
    pick("Edit");
  }
  // The labels of one level of the open menu (0: the first), in order. Only the rows themselves
  // carry a level index; the fixture's walk can pass an item twice (view, then the window's
  // content).
  QStringList menuLabels(int levelIndex = 0) {
    QStringList labels;
    QSet<QQuickItem*> seen;
    f->findWhere([&](QQuickItem* item) {
      QObject* menuItem = item->property("item").value<QObject*>();
      const QVariant level = item->property("levelIndex");
      if (menuItem && item->isVisible() && item->property("index").toInt() >= 0 &&
          level.isValid() && level.toInt() == levelIndex && !seen.contains(item)) {
        seen.insert(item);
        labels << menuItem->property("label").toString();
      }
      return false;
    });
    return labels;
  }
  void openMenu(QQuickItem* region) {
    ASSERT_TRUE(region);
    QMetaObject::invokeMethod(region, "openAt", Q_ARG(QPointF, QPointF(20, 20)),
                              Q_ARG(bool, false));
    f->advance(500ms);
  }
  void pick(const QString& label) {
    QQuickItem* row = f->menuRow(label);
    ASSERT_TRUE(row) << label.toStdString();
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(700ms);
  }
  ui::PopupLayer* layer() { return qobject_cast<ui::PopupLayer*>(f->find("layer")); }
  // Runs a bar action (an IconButtonData property of the page) as its button would.
  void trigger(QQuickItem* page, const char* action) {
    ASSERT_TRUE(page);
    QObject* data = page->property(action).value<QObject*>();
    ASSERT_TRUE(data) << action;
    QMetaObject::invokeMethod(data, "trigger");
    f->advance(800ms);
  }
};

TEST_F(ProfilesViews, AnEmptyLibraryShowsTheEmptyStateAndNoBarActions) {
  start();
  ASSERT_TRUE(load());
  EXPECT_EQ(
      QQmlProperty::read(f->find("profilesPage"), "actions").value<QQmlListReference>().count(), 0)
      << "no bar actions without profiles";
  EXPECT_TRUE(f->findWhere([](QQuickItem* i) {
    return i->isVisible() && i->property("text").toString() == "No profiles yet";
  }) || f->findWhere([](QQuickItem* i) {
    return i->isVisible() && i->property("message").toString().contains("rofiles");
  }));
  ASSERT_TRUE(f->find("profilesAdd"));
  f->screenshot("empty");
}

TEST_F(ProfilesViews, TheGridTakesUpToThreeColumnsAndMarksTheCurrentProfile) {
  start({1100, 640});
  library();
  ASSERT_TRUE(load());
  ASSERT_TRUE(card(1) && card(2) && card(3));
  EXPECT_DOUBLE_EQ(card(1)->y(), card(3)->y()) << "three in a row at this width";
  EXPECT_GT(card(4)->y(), card(1)->y());
  EXPECT_EQ(
      QQmlProperty::read(f->find("profilesPage"), "actions").value<QQmlListReference>().count(), 2);
  QQuickItem* badge = f->findWhere(
      [&](QQuickItem* i) { return i->objectName() == "profileSelectedBadge" && i->isVisible(); });
  ASSERT_TRUE(badge);
  EXPECT_TRUE(card(1)->isAncestorOf(badge));
  f->screenshot("grid");
  f->setDark(true);
  f->advance(400ms);
  f->screenshot("grid");
  f->setDark(false);
  f->setRightToLeft(true);
  f->advance(400ms);
  f->screenshot("grid");
  EXPECT_GT(card(1)->mapToScene(QPointF(0, 0)).x(), card(3)->mapToScene(QPointF(0, 0)).x());

  f->setRightToLeft(false);
  f->resize({420, 760});
  f->advance(400ms);
  EXPECT_DOUBLE_EQ(card(1)->x(), card(2)->x()) << "one column when narrow";
  f->screenshot("compact");
}

TEST_F(ProfilesViews, EachKindOfCardHasItsOwnMenu) {
  struct Kind {
    int64_t id;
    QStringList top;
    QStringList more;  // empty: no "More" entry
  };
  const std::vector<Kind> kinds{
      {2,
       {"Edit", "Extend", "Sync", "More", "Delete"},
       {"Runtime config", "Copy link", "QR code", "Export file"}},
      // A custom card's Edit opens the custom profile page.
      {3, {"Edit", "Rename", "Runtime config", "Delete"}, {}},
      {1, {"Edit", "Extend", "More", "Delete"}, {"Runtime config", "Export file"}},
  };
  start();
  library();
  ASSERT_TRUE(load());
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.id);
    openMenu(card(kind.id));
    EXPECT_EQ(menuLabels(), kind.top);
    if (kind.id == 2) f->screenshot("menu");
    if (!kind.more.isEmpty()) {
      pick("More");
      EXPECT_EQ(menuLabels(1), kind.more);
    }
    // A press beside the menu dismisses it.
    f->press(QPointF(5, 630));
    f->release(QPointF(5, 630));
    f->advance(600ms);
    ASSERT_EQ(layer()->count(), 0);
  }

  // While a profile updates its card has no menu at all.
  const int64_t token = f->container().notifier(updatingKeysProvider).start("profile_4");
  f->advance(100ms);
  openMenu(card(4));
  EXPECT_EQ(layer()->count(), 0);
  EXPECT_TRUE(menuLabels().isEmpty());
  f->container().notifier(updatingKeysProvider).stop("profile_4", token);
}

TEST_F(ProfilesViews, DeleteAsksFirstAndOnlyAConfirmationDeletes) {
  start();
  library();
  ASSERT_TRUE(load());
  openMenu(card(4));
  pick("Delete");
  QQuickItem* confirm = f->find("portQuestionConfirm");
  ASSERT_TRUE(confirm);
  f->screenshot("delete-question");
  f->click(confirm);
  f->advance(600ms);
  f->scheduler().runUntilIdle();
  f->advance(300ms);
  // The page lets go of a removed card as Qt deletes it later: the removal is done then.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(card(4));
  EXPECT_EQ(f->container().read(profilesProvider).size(), 3u);
}

TEST_F(ProfilesViews, TheEditViewShowsItsChecksOnlyAfterSave) {
  ASSERT_NO_FATAL_FAILURE(openEdit());
  QQuickItem* edit = f->find("profileEditView");
  ASSERT_TRUE(edit);
  QObject* vm = edit->property("model").value<QObject*>();
  ASSERT_TRUE(vm);
  EXPECT_TRUE(f->find("profileUrlRow")->isVisible());
  EXPECT_TRUE(f->find("profileFileRow"));
  // The file's size shows, and the row leads to the configuration editor.
  QQuickItem* chevron = f->find("profileFileChevron");
  ASSERT_TRUE(chevron);
  EXPECT_TRUE(chevron->isVisible());
  vm->setProperty("url", QString("not a url"));
  f->advance(100ms);
  EXPECT_EQ(edit->property("errorText").toString(), "");
  f->click(f->button("Save"));
  f->advance(400ms);
  EXPECT_EQ(edit->property("errorText").toString(), "Please enter a valid profile URL");
  EXPECT_TRUE(f->find("profileUrlRow")->property("error").toBool());
  f->screenshot("edit-issue");
}

// The update interval and its unit show whole beside the row's title, compact and wide.
TEST_F(ProfilesViews, TheUpdateIntervalAndItsUnitShowWhole) {
  for (const QSize size : {QSize(420, 760), QSize(900, 640)}) {
    SCOPED_TRACE(size.width());
    start(size);
    library();
    bench.writeFile(2, "proxies: []\n");
    ASSERT_TRUE(load());
    openMenu(card(2));
    pick("Edit");
    QQuickItem* edit = f->find("profileEditView");
    ASSERT_TRUE(edit);
    QObject* vm = edit->property("model").value<QObject*>();
    ASSERT_TRUE(vm);
    vm->setProperty("autoUpdate", true);
    f->advance(600ms);
    QQuickItem* row = f->find("profileIntervalRow");
    QQuickItem* field = f->find("profileIntervalField");
    QQuickItem* unit = f->find("profileIntervalUnit");
    ASSERT_TRUE(row && field && unit);
    field->setProperty("text", QString("720"));
    f->advance(100ms);
    const auto scene = [](QQuickItem* item) {
      return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    EXPECT_LE(scene(unit).right(), scene(row).right() + 0.5) << "the unit stays inside its row";
    EXPECT_GE(unit->width() + 0.5, unit->implicitWidth()) << "the unit is not cut";
    EXPECT_LE(scene(field).right(), scene(unit).left() + 0.5);
    EXPECT_GE(field->width() + 0.5, field->property("contentWidth").toDouble())
        << "the interval shows whole";
    f->screenshot(QString("interval-%1").arg(size.width()));
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
}

// A sheet that scopes a child container runs its view model there: the child's override shows,
// while the page's own container is left as it was.
TEST_F(ProfilesViews, ASheetRunsOnTheChildContainerItsScopeGives) {
  start();
  library();
  bench.writeFile(2, "proxies: []\n");
  // The child hands the file to an editor of its own.
  std::vector<std::string> handed;
  auto child = std::make_shared<views::ConfigEditor>();
  child->edit = [&handed](views::ConfigEdit edit) {
    handed.push_back(edit.text);
    return async::makeReadyFuture(std::optional<std::string>());
  };
  ui::ScopedContainer sheet(f->container(),
                            {views::configEditorProvider.overrideWithValue(
                                std::shared_ptr<const views::ConfigEditor>(child))});
  constexpr char kSheetHost[] =
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "import Tarnwick.ViewKit\n"
      "import Tarnwick.Views.Profiles\n"
      "Item {\n"
      "  id: host\n"
      "  property ScopedContainer sheetScope\n"
      "  Navigator {\n"
      "    anchors.fill: parent\n"
      "    initialPage: Component {\n"
      "      ProfileEditView { ContainerScope.container: host.sheetScope; profileId: '2' }\n"
      "    }\n"
      "  }\n"
      "  PopupLayer { anchors.fill: parent }\n"
      "}\n";
  ASSERT_TRUE(f->load(kSheetHost, {{"sheetScope", QVariant::fromValue<QObject*>(&sheet)}}));
  f->advance(600ms);
  QQuickItem* edit = f->find("profileEditView");
  ASSERT_TRUE(edit);
  QObject* vm = edit->property("model").value<QObject*>();
  ASSERT_TRUE(vm);
  ASSERT_TRUE(QMetaObject::invokeMethod(vm, "editFile"));
  ASSERT_TRUE(f->pumpUntil([&] { return !handed.empty(); }, 5s));
  EXPECT_EQ(handed, std::vector<std::string>{"proxies: []\n"}) << "the child's editor";
  EXPECT_NE(f->container().read(views::configEditorProvider).get(), child.get())
      << "the page's container keeps its own";
  EXPECT_EQ(vm->property("label").toString(), "Office subscription")
      << "holders the child does not override are the parent's";
  f->unload();
}

// The app's own dark switch under a light desktop: the palette stays light, only the theme
// above the view changes while the edit sheet is open.
TEST_F(ProfilesViews, TheEditSheetFollowsTheThemeSwitchedWhileItIsOpen) {
  ASSERT_NO_FATAL_FAILURE(openEdit());
  QQuickItem* sheet = f->find("sideSheet");
  ASSERT_TRUE(sheet);
  // A point of the sheet's own surface, below its rows.
  const QPoint at = sheet->mapToScene(QPointF(sheet->width() - 8, sheet->height() - 8)).toPoint();
  const auto lightness = [&] { return f->window().grabWindow().pixelColor(at).lightnessF(); };
  EXPECT_GT(lightness(), 0.7);
  f->setDark(true);
  QGuiApplication::setPalette(QPalette());
  f->window().setColor(Qt::white);
  f->advance(600ms);
  EXPECT_LT(lightness(), 0.3) << "the sheet draws in the theme shown";
  f->screenshot("edit-theme-switched");
}

TEST_F(ProfilesViews, TheExtendViewShowsModesAndTheStandardContent) {
  start();
  library();
  ASSERT_TRUE(load());
  openMenu(card(2));
  pick("Extend");
  f->advance(600ms);
  ASSERT_TRUE(f->find("profileExtendView"));
  ASSERT_TRUE(f->find("profileMode_standard"));
  EXPECT_TRUE(f->find("profileMatchTarget"));
  f->screenshot("extend");
  // The added rules offer the rule form and the presets.
  for (const char* name : {"profileRulesAdd", "profileRulesQuick"}) EXPECT_TRUE(f->find(name));
  f->click(f->find("profileMode_script"));
  f->advance(400ms);
  f->scheduler().runUntilIdle();
  f->advance(400ms);
  // The script mode leads to the scripts page.
  QQuickItem* scripts = f->find("profileGoToScripts");
  ASSERT_TRUE(scripts);
  EXPECT_TRUE(scripts->isVisible());
  EXPECT_FALSE(f->find("profileMatchTarget"));
}

// The pages with an id are offered: a custom card's menu has Edit, the added rules the rule
// form and its presets, and the script mode leads to the scripts page.
TEST_F(ProfilesViews, BuiltProfilePagesAreOffered) {
  start();
  library();
  ASSERT_TRUE(load());
  openMenu(card(3));
  EXPECT_EQ(menuLabels(), (QStringList{"Edit", "Rename", "Runtime config", "Delete"}));
  f->press(QPointF(5, 630));
  f->release(QPointF(5, 630));
  f->advance(600ms);
  openMenu(card(2));
  pick("Extend");
  f->advance(600ms);
  for (const char* name : {"profileRulesAdd", "profileRulesQuick"}) EXPECT_TRUE(f->find(name));
  f->click(f->find("profileMode_script"));
  f->advance(400ms);
  f->scheduler().runUntilIdle();
  f->advance(400ms);
  QQuickItem* scripts = f->find("profileGoToScripts");
  ASSERT_TRUE(scripts);
  EXPECT_TRUE(scripts->isVisible());
}

// What a screen reader reaches: the nodes on screen, not below one that is not.
struct Reached {
  QString name;
  QString description;
  bool selected = false;
};
void reach(QAccessibleInterface* node, std::vector<Reached>& out) {
  if (!node || node->state().invisible) return;
  if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
    out.push_back({name, node->text(QAccessible::Description), bool(node->state().selected)});
  for (int i = 0; i < node->childCount(); ++i) reach(node->child(i), out);
}
std::vector<Reached> reachable(ViewFixture& f) {
  std::vector<Reached> out;
  reach(QAccessible::queryAccessibleInterface(&f.window()), out);
  return out;
}

// The library as a screen reader meets it, stage by stage: each card by its name and summary
// with the current one selected, only the sheet while one is open over the library, and the
// library again once it is closed.
TEST_F(ProfilesViews, AScreenReaderReachesTheCardsAndOnlyTheOpenSheet) {
  start();
  library();
  ASSERT_TRUE(load());
  const auto find = [&](const QString& name) -> std::optional<Reached> {
    for (const Reached& r : reachable(*f))
      if (r.name == name) return r;
    return std::nullopt;
  };
  const QString summary =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "profileCard_2"; })
          ->property("subtitle")
          .toString();
  ASSERT_FALSE(summary.isEmpty());
  const auto back = [&] {
    QMetaObject::invokeMethod(f->find("profilesNavigator"), "maybePop");
    f->advance(900ms);
  };
  struct Stage {
    const char* what;
    std::function<void()> go;
    QStringList reached;     // names a screen reader finds
    QStringList notReached;  // names it must not find
  };
  const std::vector<Stage> stages = {
      {"library", [] {}, {"Home", "Office subscription", "Built here", "Travel"}, {"Save"}},
      {"edit sheet open",
       [&] {
         openMenu(card(2));
         pick("Edit");
         f->advance(600ms);
       },
       {"Save"},
       {"Home", "Travel"}},
      {"edit sheet closed", back, {"Home", "Office subscription", "Travel"}, {"Save"}},
      {"sort sheet open",
       [&] {
         trigger(f->find("profilesPage"), "sortAction");
         f->advance(400ms);
       },
       {"Save", "Travel"},
       {}},
      {"sort sheet closed", back, {"Home", "Travel"}, {"Save"}},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.what);
    stage.go();
    for (const QString& name : stage.reached) EXPECT_TRUE(find(name)) << name.toStdString();
    for (const QString& name : stage.notReached) EXPECT_FALSE(find(name)) << name.toStdString();
  }
  // The cards' states: the current one selected, each summarised by its subtitle.
  const auto current = find("Home");
  const auto other = find("Office subscription");
  ASSERT_TRUE(current && other);
  EXPECT_TRUE(current->selected);
  EXPECT_FALSE(other->selected);
  EXPECT_EQ(other->description, summary);
  // The sort sheet's rows are no cards: no card summary is reached behind it.
  trigger(f->find("profilesPage"), "sortAction");
  f->advance(400ms);
  for (const Reached& r : reachable(*f))
    EXPECT_NE(r.description, summary) << r.name.toStdString() << " behind the sheet";
}

// Opened over another page on a compact window (the Advanced hub's row), the library is that
// page itself: its bar has Back, which leaves it, and what it opens goes on the same navigator.
TEST_F(ProfilesViews, OpenedOverACompactPageTheLibraryHasBackAndLeaves) {
  start({420, 760});
  library();
  constexpr char kOver[] =
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "import Tarnwick.Views.Profiles\n"
      "import Tarnwick.Views.Shared\n"
      "Item {\n"
      "  ViewScope.isMobile: true\n"
      "  Navigator {\n"
      "    id: nav\n"
      "    objectName: 'outer'\n"
      "    anchors.fill: parent\n"
      "    initialPage: Component { CommonScaffold { objectName: 'hub'; title: 'Hub' } }\n"
      "  }\n"
      "  Component { id: library; ProfilesView {} }\n"
      "  function open() { Sheets.showExtend(nav, library) }\n"
      "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
      "}\n";
  ASSERT_TRUE(f->load(kOver));
  f->advance(300ms);
  QMetaObject::invokeMethod(f->view(), "open");
  f->advance(900ms);
  auto* outer = qobject_cast<ui::Navigator*>(f->find("outer"));
  ASSERT_TRUE(outer);
  ASSERT_EQ(outer->depth(), 2);
  ASSERT_TRUE(card(2));
  EXPECT_FALSE(f->find("profilesNavigator")) << "no navigator of its own over another page";
  QQuickItem* page = f->find("profilesPage");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->property("leadingKind").toInt(), 1) << "Back leads the bar";
  f->screenshot("over-compact-page");
  // What it opens stays on the same navigator, and Back of the extension comes back to it.
  openMenu(card(2));
  pick("Extend");
  f->advance(600ms);
  EXPECT_EQ(outer->depth(), 3);
  outer->pop();
  f->advance(900ms);
  ASSERT_EQ(outer->depth(), 2);
  // The bar's Back leaves the library.
  QObject* backAction = nullptr;
  for (QObject* o : page->findChildren<QObject*>())
    if (o->property("glyph").toString() == "arrowBack") backAction = o;
  ASSERT_TRUE(backAction);
  QMetaObject::invokeMethod(backAction, "trigger");
  f->advance(900ms);
  EXPECT_EQ(outer->depth(), 1);
}

TEST_F(ProfilesViews, TheSortSheetSavesItsOrder) {
  start();
  library();
  ASSERT_TRUE(load());
  trigger(f->find("profilesPage"), "sortAction");
  f->advance(800ms);
  QQuickItem* sheet = f->find("profilesSortSheet");
  ASSERT_TRUE(sheet);
  f->screenshot("sort");
  QQuickItem* list = f->find("profilesSortList");
  ASSERT_TRUE(list);
  // No handle to give the focus back to: the move comes from the test, not a row's handle.
  ASSERT_TRUE(QMetaObject::invokeMethod(list, "moveRow", Q_ARG(int, 3), Q_ARG(int, 0),
                                        Q_ARG(QQuickItem*, nullptr)));
  trigger(sheet, "confirmAction");
  f->advance(800ms);
  f->scheduler().runUntilIdle();
  const auto stored = f->container().read(profilesProvider);
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored.front().id, 4);
}

// The sort sheet in each theme, and mirrored in Arabic, at a wide and a compact width.
TEST_F(ProfilesViews, SortSheetReviewShots) {
  for (const QSize size : {QSize(900, 640), QSize(420, 760)})
    for (const bool arabic : {false, true}) {
      AppLocalizations::load(l10n::Locale{arabic ? "ar" : "en", "", ""});
      start(size);
      f->setRightToLeft(arabic);
      library();
      ASSERT_TRUE(load());
      trigger(f->find("profilesPage"), "sortAction");
      f->advance(800ms);
      ASSERT_TRUE(f->find("profilesSortSheet"));
      const QString name = size.width() < 600 ? "sort-compact" : "sort";
      EXPECT_FALSE(f->screenshot(name).isEmpty());
      if (!arabic) {
        f->setDark(true);
        f->advance(300ms);
        EXPECT_FALSE(f->screenshot(name).isEmpty());
      }
      f->unload();
      f->scheduler().runUntilIdle();
      keep = {};
      f.reset();
    }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Review shots of every profile page, in each theme, direction and width; each stage loads the
// page afresh.
// In Arabic the page mirrors, and a custom card's menu offers Edit first.
TEST_F(ProfilesViews, ReviewShotsInArabic) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  for (const QSize size : {QSize(900, 640), QSize(420, 760)}) {
    start(size);
    f->setRightToLeft(true);
    library();
    ASSERT_TRUE(load());
    const QString prefix = QString("review-arabic-%1-").arg(size.width());
    EXPECT_FALSE(f->screenshot(prefix + "page").isEmpty());
    openMenu(card(3));
    f->advance(600ms);
    EXPECT_EQ(menuLabels().size(), 4) << menuLabels().join(", ").toStdString();
    EXPECT_EQ(menuLabels().value(0), currentAppLocalizations()->edit());
    EXPECT_FALSE(f->screenshot(prefix + "menu-custom").isEmpty());
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
}

// The runtime configuration at a compact width: a line longer than the page wraps inside it,
// so its end is on screen instead of cut at the edge.
TEST_F(ProfilesViews, TheRuntimeConfigurationWrapsItsLongLinesInsideThePage) {
  start({420, 760});
  library();
  ASSERT_TRUE(load());
  openMenu(card(1));
  pick("More");
  f->advance(500ms);
  pick("Runtime config");
  f->advance(600ms);
  QQuickItem* text = f->find("profilePreviewText");
  ASSERT_TRUE(text);
  // A configuration with a rule longer than the page.
  const QString domain =
      "very-long-subdomain-of-a-rule-that-runs-past-the-page." + QString(40, 'x') + ".example";
  text->setProperty("text", "rules:\n  - DOMAIN-SUFFIX," + domain + ",DIRECT\n");
  f->advance(300ms);
  const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
  EXPECT_LE(shown.right(), f->window().width() - 8);
  EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5)
      << "no line runs past the text's width";
  EXPECT_GT(text->property("lineCount").toInt(), 2) << "the long line wraps";
  f->screenshot("preview-long-line");
}

TEST_F(ProfilesViews, ReviewShotsInEachThemeDirectionAndWidth) {
  struct Look {
    const char* width;
    QSize size;
    bool dark;
    bool rtl;
  };
  const std::vector<Look> looks{{"wide", {900, 640}, false, false},
                                {"wide", {900, 640}, true, false},
                                {"wide", {900, 640}, false, true},
                                {"compact", {420, 760}, false, false},
                                {"compact", {420, 760}, true, true}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.width) + (look.dark ? " dark" : " light") +
                 (look.rtl ? " rtl" : " ltr"));
    start(look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    library();
    const QString prefix = QString("review-%1-").arg(look.width);
    auto stage = [&](const char* name, const std::function<void()>& steps) {
      ASSERT_TRUE(load());
      steps();
      f->advance(600ms);
      EXPECT_FALSE(f->screenshot(prefix + name).isEmpty());
    };
    stage("page", [] {});
    stage("menu", [&] { openMenu(card(2)); });
    stage("menu-custom", [&] { openMenu(card(3)); });
    stage("edit", [&] {
      bench.writeFile(2, "proxies: []\n");
      openMenu(card(2));
      pick("Edit");
      EXPECT_TRUE(f->find("profileEditView"));
    });
    stage("extend", [&] {
      openMenu(card(1));
      pick("Extend");
      EXPECT_TRUE(f->find("profileExtendView"));
    });
    stage("preview", [&] {
      openMenu(card(3));
      pick("Runtime config");
      EXPECT_TRUE(f->find("profilePreviewText"));
    });
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
}

}  // namespace
}  // namespace tw::test
