// The custom profile pages in QML: the way in from the profile library, the page with its
// overview and groups, the group editor with its member picker, with review shots (light, dark,
// compact, Arabic).
#include <gtest/gtest.h>

#include <QQmlListReference>
#include <QTest>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/view_fixture.h"

#include "views/view_plugins.h"
// Drives the custom profile pages in a QML window by clicks, keys and invoked methods, then checks
// both the items on screen and what the providers have stored. A test calls start() first, then
// library() if it needs the sample profile, then load() and openPage(), each building on the one
// before; stop() takes it all down again. Stored changes are read after the scheduler has run
// idle, and animations are passed by advancing the fixture's time. The import makes the statically
// linked UI plugin's QML types available to the engine.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The profile, its groups and its library card are all addressed by this one id, so a lookup under
// another id would not find the sample groups.
constexpr int64_t kViewsProfile = 7;

// Members are destroyed in reverse order, so the subscription goes before the fixture whose
// container it listens to, and the bench that supplied the overrides goes last.
struct CustomViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override { stop(); }
  // Needs a stopped fixture when called again in one test: stop() drops the old subscription while
  // its container still exists. The listener does nothing; the subscription is held so that
  // configProvider has a listener for as long as the fixture runs.
  void start(QSize size = {900, 640}) {
    f = std::make_unique<ViewFixture>(bench.overrides(), size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
  }
  // May be called twice, since it returns when there is no fixture; tests that stop themselves are
  // still followed by TearDown. The order matters: the view is unloaded, work it left queued is
  // run, the subscription is released, and only then the container's owner is destroyed.
  void stop() {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  QQuickItem* load() {
    QQuickItem* view = f->load(kProfilesWalkHost);
    f->advance(600ms);
    return view;
  }
  // A custom profile with three groups, one with a problem.
  void library() {
    Profile p;
    p.id = kViewsProfile;
    p.type = ProfileType::custom;
    p.label = "Built here";
    p.autoUpdate = false;
    bench.putProfile(f->container(), p);
    f->scheduler().runUntilIdle();
    auto& groups = f->container().notifier(proxyGroupsProvider(kViewsProfile));
    int64_t id = 1;
    for (auto [name, type, members] :
         std::vector<std::tuple<std::string, GroupType, std::vector<std::string>>>{
             {"Proxy", GroupType::Selector, {"Auto", "DIRECT"}},
             {"Auto", GroupType::URLTest, {"DIRECT", "REJECT"}},
             {"Broken", GroupType::Fallback, {"gone"}}}) {
      ProxyGroup g;
      g.profileId = kViewsProfile;
      g.id = id++;
      g.name = name;
      g.type = type;
      g.proxies = members;
      groups.put(g);
    }
    f->scheduler().runUntilIdle();
  }
  // Expects the menu to be open already. The row's centre is mapped to scene coordinates, which
  // press and release take. A failed assertion leaves only this helper, so the calling test goes
  // on and has to check the outcome itself.
  void pick(const QString& label) {
    QQuickItem* row = f->menuRow(label);
    ASSERT_TRUE(row) << label.toStdString();
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(700ms);
  }
  // Calls the region's openAt directly instead of simulating a pointer press. The result of the
  // call is not checked, so a menu that did not open is noticed only when pick() finds no row.
  void openMenu(QQuickItem* region) {
    ASSERT_TRUE(region);
    QMetaObject::invokeMethod(region, "openAt", Q_ARG(QPointF, QPointF(20, 20)),
                              Q_ARG(bool, false));
    f->advance(500ms);
  }
  // The action is named by the page property that holds it, and is triggered without a click, so
  // it works wherever the layout puts its button. The wait afterwards lets a page it opens finish
  // its transition.
  void trigger(QQuickItem* page, const char* action) {
    ASSERT_TRUE(page);
    QObject* data = page->property(action).value<QObject*>();
    ASSERT_TRUE(data) << action;
    QMetaObject::invokeMethod(data, "trigger");
    f->advance(800ms);
  }
  QQuickItem* card(int64_t id) { return f->find("profileCard_" + QString::number(id)); }
  // Goes through the library card's menu, so load() must have run. The label is taken from the
  // current localisation and not written out, which lets the same steps work in Arabic. Callers
  // look for customProfilePage afterwards, as nothing is returned.
  void openPage() {
    openMenu(card(kViewsProfile));
    pick(currentAppLocalizations()->edit());
    f->advance(300ms);
  }
  // Gives null both when the page is not open and when its model property holds no object.
  QObject* model(const char* page) {
    QQuickItem* item = f->find(page);
    return item ? item->property("model").value<QObject*>() : nullptr;
  }
};

TEST_F(CustomViews, CustomInTheAddMenuCreatesAnEmptyProfileAndOpensIt) {
  start();
  ASSERT_TRUE(load());
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Custom");
  // Creating the profile queues work, which has to finish before the profile is read back and its
  // page is looked for.
  f->scheduler().runUntilIdle();
  f->advance(800ms);
  const std::vector<Profile> stored = f->container().read(profilesProvider);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.front().type, ProfileType::custom);
  QQuickItem* page = f->find("customProfilePage");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->property("profileId").toString(), QString::number(stored.front().id));
  // Named by its kind, not its id.
  EXPECT_EQ(stored.front().label, "Custom");
  EXPECT_EQ(page->property("title").toString(), "Custom");
  QQuickItem* empty = f->find("customGroupsEmpty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isVisible());
  // The caption shows whole, inside its block and the window.
  QQuickItem* caption = f->find("customGroupsEmptyText");
  ASSERT_TRUE(caption);
  // Both rectangles are mapped to the scene, because containment means something only in a shared
  // coordinate system.
  const QRectF block = empty->mapRectToScene(QRectF(0, 0, empty->width(), empty->height()));
  const QRectF text = caption->mapRectToScene(QRectF(0, 0, caption->width(), caption->height()));
  // A height below the implicit height would mean that the text is cut off, even if its box lies
  // within the block.
  EXPECT_GE(caption->height(), caption->implicitHeight());
  EXPECT_TRUE(block.contains(text)) << "caption outside its block";
  EXPECT_LE(text.bottom(), f->window().height());
  f->screenshot("new-profile");
  // Every overview row's page is built and offered.
  for (const char* row : {"customOverview_rules", "customOverview_providers", "customOverview_dns",
                          "customOverview_more"}) {
    QQuickItem* item = f->find(row);
    ASSERT_TRUE(item) << row;
    EXPECT_TRUE(item->property("openable").toBool()) << row;
  }
  // The problem banner takes no room without problems.
  EXPECT_EQ(f->find("customProfileBanner")->height(), 0);
}

TEST_F(CustomViews, AGroupIsAddedThroughTheEditorAndItsPicker) {
  start();
  library();
  ASSERT_TRUE(load());
  openPage();
  QQuickItem* page = f->find("customProfilePage");
  ASSERT_TRUE(page);
  ASSERT_TRUE(f->find("customGroup_Broken"));
  trigger(page, "addGroupAction");
  QQuickItem* editor = f->find("editProxyGroupView");
  ASSERT_TRUE(editor);
  EXPECT_FALSE(f->find("groupDelete")->isVisible()) << "a new group has nothing to delete";
  // Sets the name through the model, so no text field has to be found and typed into.
  QMetaObject::invokeMethod(model("editProxyGroupView"), "setName", Q_ARG(QString, "Media"));
  f->click(f->find("groupAddNodes"));
  f->advance(800ms);
  ASSERT_TRUE(f->find("memberPickerPage"));
  ASSERT_TRUE(f->find("memberPick_proxy:Auto"));
  // Entry names are made of kind and member name. The order of these two clicks is the order of
  // members expected in the stored group at the end.
  f->click(f->find("memberPick_proxy:Auto"));
  f->click(f->find("memberPick_proxy:DIRECT"));
  f->advance(300ms);
  f->screenshot("picker");
  // Leaving the picker is enough to hand the picks to the editor; there is no separate
  // confirmation, as the member rows below show.
  QMetaObject::invokeMethod(f->find("profilesNavigator"), "maybePop");
  f->advance(800ms);
  EXPECT_TRUE(f->find("groupMember_proxy:Auto"));
  EXPECT_TRUE(f->find("groupMember_proxy:DIRECT"));
  // The quick edit opens the configuration editor on the group's definition.
  trigger(f->find("editProxyGroupView"), "quickEditData");
  ASSERT_TRUE(f->find("editorPage"));
  QMetaObject::invokeMethod(f->find("profilesNavigator"), "maybePop");
  f->advance(800ms);
  ASSERT_TRUE(f->find("editProxyGroupView"));
  // Saving closes the editor and stores the group, which is why the editor must be gone and the
  // new row present afterwards.
  trigger(f->find("editProxyGroupView"), "saveAction");
  f->scheduler().runUntilIdle();
  f->advance(800ms);
  EXPECT_FALSE(f->find("editProxyGroupView"));
  ASSERT_TRUE(f->find("customGroup_Media"));
  auto value = f->container().read(proxyGroupsProvider(kViewsProfile));
  ASSERT_TRUE(value.valueOrNull());
  // The new group is expected behind the three sample groups, so back() is the one called Media.
  EXPECT_EQ(value.valueOrNull()->back().proxies, (std::vector<std::string>{"Auto", "DIRECT"}));
}

// Sort mode: the rows are sortable (held and dragged, or moved by their handles with the keys),
// and each move of a handle is stored.
TEST_F(CustomViews, InSortModeAGroupIsMovedByItsHandle) {
  start();
  library();
  ASSERT_TRUE(load());
  openPage();
  ASSERT_TRUE(f->find("customProfilePage"));
  // Runs pending work first, so a move that is still being written is included in the names read.
  // An unavailable value gives an empty list, which fails the comparison instead of crashing.
  auto stored = [&] {
    f->scheduler().runUntilIdle();
    f->advance(400ms);
    std::vector<std::string> names;
    auto value = f->container().read(proxyGroupsProvider(kViewsProfile));
    if (value.valueOrNull())
      for (const ProxyGroup& g : *value.valueOrNull()) names.push_back(g.name);
    return names;
  };
  trigger(f->find("customProfilePage"), "sortGroupsAction");
  f->advance(700ms);  // the handles morph in

  EXPECT_TRUE(f->find("customGroup_Broken")->property("sorting").toBool())
      << "each row is in sort mode: a held row is picked up";
  f->screenshot("groups-sorting");

  // The handle of the first row: Space picks it up, Down moves it, Escape puts it down.
  QQuickItem* handle = f->findWhere([](QQuickItem* i) {
    return i->objectName() == "sortHandle" && i->property("index").toInt() == 0 && i->isVisible();
  });
  ASSERT_TRUE(handle);
  handle->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f->window(), Qt::Key_Space);
  QTest::keyClick(&f->window(), Qt::Key_Down);
  // The first move must settle before the next key, so that the second Down starts from the new
  // order: Proxy, Auto, Broken becomes Auto, Proxy, Broken and then Auto, Broken, Proxy.
  f->settle();
  QTest::keyClick(&f->window(), Qt::Key_Down);
  f->settle();
  // Escape ends the move and does not undo it: the order reached by the two steps is what gets
  // stored.
  QTest::keyClick(&f->window(), Qt::Key_Escape);
  EXPECT_EQ(stored(), (std::vector<std::string>{"Auto", "Broken", "Proxy"}));

  // Leaving sort mode keeps the new order.
  trigger(f->find("customProfilePage"), "sortGroupsAction");
  f->advance(700ms);
  EXPECT_FALSE(f->find("customGroup_Broken")->property("sorting").toBool());
  EXPECT_EQ(stored(), (std::vector<std::string>{"Auto", "Broken", "Proxy"}));
  stop();
}

// Sort mode by the pointer: a row pressed and held is picked up, follows the pointer onto the
// last place and is put down there on release; the new order is stored, and the drop is no tap.
TEST_F(CustomViews, InSortModeAHeldGroupIsDraggedToAnotherPlace) {
  start({900, 1000});  // every row in sight
  library();
  ASSERT_TRUE(load());
  openPage();
  QQuickItem* page = f->find("customProfilePage");
  ASSERT_TRUE(page);
  trigger(page, "sortGroupsAction");
  f->advance(700ms);
  auto stored = [&] {
    f->scheduler().runUntilIdle();
    f->advance(400ms);
    std::vector<std::string> names;
    auto value = f->container().read(proxyGroupsProvider(kViewsProfile));
    if (value.valueOrNull())
      for (const ProxyGroup& g : *value.valueOrNull()) names.push_back(g.name);
    return names;
  };
  QQuickItem* proxy = f->find("customGroup_Proxy");
  QQuickItem* broken = f->find("customGroup_Broken");
  ASSERT_TRUE(proxy && broken);
  const QPointF from = proxy->mapToScene({proxy->width() / 2, proxy->height() / 2});
  // Aims below the middle of the last row, so that the held row is carried past it and takes the
  // last place instead of the one before.
  const QPointF onto = broken->mapToScene({broken->width() / 2, broken->height() * 0.8});
  f->press(from);
  QQuickItem* list = f->find("customProfileList");
  ASSERT_TRUE(list);
  // The hold runs on the wall clock under this page, as the tooltips' delays do.
  EXPECT_TRUE(f->pumpUntil([&] { return list->property("dragging").toInt() == 0; }, 3000ms))
      << "held: the first row is picked up";
  // Moves in steps of 8, as a real drag would, instead of one jump; the final move then sets the
  // exact end point.
  for (double y = from.y(); y <= onto.y(); y += 8) f->move({from.x(), y});
  f->move(onto);
  f->screenshot("group-dragged");
  f->release(onto);
  f->advance(500ms);
  EXPECT_EQ(list->property("dragging").toInt(), -1);
  EXPECT_EQ(stored(), (std::vector<std::string>{"Auto", "Broken", "Proxy"}));
  EXPECT_FALSE(f->find("editProxyGroupView")) << "a drop opens no editor";
  stop();
}

// The overview's rules row opens the rules page for the profile, from the library's own host;
// a profile without rules shows the empty state.
TEST_F(CustomViews, TheRulesRowOpensTheRulesPage) {
  start();
  library();
  ASSERT_TRUE(load());
  openPage();
  QObject* vm = model("customProfilePage");
  ASSERT_TRUE(vm);
  // Opens the row by its key through the page's model, so the test does not depend on where the
  // row lies in the window.
  QMetaObject::invokeMethod(vm, "openRow", Q_ARG(QString, "rules"));
  f->scheduler().runUntilIdle();
  f->advance(800ms);
  QQuickItem* rules = f->find("customRulesPage");
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->property("profileId").toString(), QString::number(kViewsProfile));
  QObject* rulesModel = rules->property("model").value<QObject*>();
  ASSERT_TRUE(rulesModel);
  QObject* list = rulesModel->property("list").value<QObject*>();
  ASSERT_TRUE(list);
  // Checked along with the count, because a list that is still loading could also report zero
  // rows.
  EXPECT_FALSE(list->property("loading").toBool());
  EXPECT_EQ(list->property("count").toInt(), 0);
  EXPECT_EQ(list->property("emptyText").toString(), "Rule is empty");
  EXPECT_FALSE(f->screenshot("rules-empty").isEmpty());
}

TEST_F(CustomViews, ReviewShots) {
  struct Look {
    const char* width;
    QSize size;
    bool dark;
    bool rtl;
    const char* language;
  };
  // Covers both window sizes in light and dark for English, and two right-to-left looks for
  // Arabic.
  const std::vector<Look> looks{
      {"wide", {900, 640}, false, false, "en"},    {"wide", {900, 640}, true, false, "en"},
      {"compact", {420, 760}, false, false, "en"}, {"compact", {420, 760}, true, false, "en"},
      {"wide", {900, 640}, false, true, "ar"},     {"compact", {420, 760}, true, true, "ar"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.width) + (look.dark ? " dark " : " light ") + look.language);
    // Replaces the English set by SetUp, and comes before the stages so that every page of this
    // look is built in its language.
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    const QString prefix = QString("review-%1-%2-").arg(look.width, look.language);
    // Each stage gets a fixture of its own, so a selection, sort mode or open editor does not
    // carry over into the next shot. Dark mode and direction are set before the view is loaded.
    auto stage = [&](const char* name, const std::function<void()>& steps) {
      start(look.size);
      f->setDark(look.dark);
      f->setRightToLeft(look.rtl);
      library();
      // A failed stage still ends its fixture before the next one starts.
      if (!load() || (openPage(), !f->find("customProfilePage"))) {
        ADD_FAILURE() << "the page did not open";
        stop();
        return;
      }
      steps();
      f->advance(600ms);
      EXPECT_FALSE(f->screenshot(prefix + name).isEmpty());
      stop();
    };
    stage("page", [] {});
    stage("selecting", [&] {
      // Toggles the group with id 2, Auto, which puts the page into selection for the shot.
      QMetaObject::invokeMethod(f->find("customProfilePage")->property("groups").value<QObject*>(),
                                "toggle", Q_ARG(QString, "2"));
    });
    stage("sorting", [&] {
      trigger(f->find("customProfilePage"), "sortGroupsAction");
      f->advance(700ms);
      EXPECT_TRUE(f->findWhere([](QQuickItem* i) {
        return i->objectName() == "sortHandle" && i->isVisible();
      })) << "sort mode shows the handles";
    });
    stage("editor", [&] {
      // Taps the group with id 3, Broken. It is of the Fallback type, which is where the type text
      // expected below comes from.
      QMetaObject::invokeMethod(f->find("customProfilePage")->property("groups").value<QObject*>(),
                                "tap", Q_ARG(QString, "3"));
      f->advance(800ms);
      EXPECT_TRUE(f->find("editProxyGroupView"));
      // The type's own name alone, in every language.
      ASSERT_TRUE(f->find("groupTypeText"));
      EXPECT_EQ(f->find("groupTypeText")->property("text").toString(), "Fallback");
    });
    stage("title-menu", [&] {
      QQuickItem* title = f->find("scaffoldTitleMenu");
      ASSERT_TRUE(title);
      f->click(title);
      f->advance(700ms);
      // The expected label is looked up in the current language, as this stage also runs in
      // Arabic.
      EXPECT_TRUE(f->menuRow(currentAppLocalizations()->rename())) << "the title's menu is open";
    });
    stage("editor-new", [&] {
      trigger(f->find("customProfilePage"), "addGroupAction");
      EXPECT_TRUE(f->find("editProxyGroupView"));
    });
  }
}

}  // namespace
}  // namespace tw::test
