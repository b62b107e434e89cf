// The custom proxy pool page, a proxy's value page and its share-link dialog in QML: the rows
// with their issue button and selection, the headers page pushed inside the editor, the dialog
// refusing a text that is no link; with review shots (light, dark, compact, Arabic).
#include <gtest/gtest.h>

#include <QQuickItem>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/database/custom_proxies_provider.h"
#include "support/view_fixture.h"
#include "views/custom_profile/proxy_editor_view_model.h"
#include "views/custom_profile/proxy_pool_view_model.h"

// The program's other views test imports the QML plugins, once for the program.

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The popup layer comes after the navigator because QML paints later siblings on top, which puts
// dialogs and sheets above the page.
constexpr char kPoolHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { CustomProxiesPage {} }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The pool page with the shell's table, where its editor opens as a sheet.
constexpr char kPoolSheetHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "import Tarnwick.Views.Navigation\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item {\n"
    "      ViewRequestHost { table: NavShellPages {} }\n"
    "      CustomProxiesPage { anchors.fill: parent } } }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The id here must match a proxy the test has stored, since the editor takes its proxy from the
// pool.
constexpr char kStoredEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { EditCustomProxyView { proxyId: '5' } }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Only ss and trojan get credentials here. A vmess or vless proxy has just the four common fields,
// and a test that needs more, such as a uuid, adds it to the definition itself.
CustomProxy proxy(int64_t id, const std::string& name, const std::string& type,
                  const std::string& server) {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name}, {"type", type}, {"server", server}, {"port", 443}};
  if (type == "ss") {
    p.definition["cipher"] = "aes-128-gcm";
    p.definition["password"] = "pw";
  }
  if (type == "trojan") p.definition["password"] = "pw";
  return p;
}

// The name goes into the screenshot names, so it has to differ between looks. Language and
// direction are separate, so an Arabic look must also set rtl.
struct PoolLook {
  const char* name;
  QSize size;
  bool dark;
  bool rtl;
  const char* language;
};
const std::vector<PoolLook> kLooks{{"wide-light-en", {900, 640}, false, false, "en"},
                                   {"wide-dark-en", {900, 640}, true, false, "en"},
                                   {"compact-light-en", {420, 760}, false, false, "en"},
                                   {"wide-light-ar", {900, 640}, false, true, "ar"}};

// Members are destroyed in reverse order, so the bench, declared first, outlives the view fixture
// built from its overrides.
struct ProxyPoolViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  // A failed ASSERT returns from the test before its own stop, and this call then cleans up. After
  // a normal run it finds no fixture and does nothing.
  void TearDown() override { stop(); }
  void start(const PoolLook& look) {
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    f = std::make_unique<ViewFixture>(
        bench.overrides(
            {proxyValidatorProvider.overrideWithValue([](std::vector<Json> definitions) {
               // One empty answer for each definition accepts them all, so the validator is never
               // the source of an issue on a row.
               return async::makeReadyFuture(std::vector<std::string>(definitions.size()));
             }),
             // The core writes no link for these proxies and reads none from what is typed.
             shareLinkCodecProvider.overrideWithValue(ShareLinkCodec{
                 [](std::vector<Json> definitions) {
                   return async::makeReadyFuture(std::vector<std::string>(definitions.size()));
                 },
                 [](std::vector<std::string> links) {
                   // One empty list for each link means whatever is typed reads as no proxy, which
                   // the link dialog's refusal depends on.
                   return async::makeReadyFuture(std::vector<std::vector<Json>>(links.size()));
                 }})}),
        look.size);
    // The config keeps a listener for the whole look. The subscription belongs to the fixture's
    // container and is dropped in stop before that container goes.
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    // Proxies 3 and 4 share the name "Tokyo" on purpose: the repeated name is the one issue the
    // rows can show here. The long Frankfurt name tries a row's width in every look.
    f->container()
        .notifier(customProxiesProvider)
        .setAll(
            {proxy(1, "Hong Kong 01", "ss", "hk1.example.com"),
             proxy(2, "Hong Kong 02", "vmess", "hk2.example.com"),
             proxy(3, "Tokyo", "trojan", "jp.example.com"),
             proxy(4, "Tokyo", "trojan", "jp2.example.com"),
             proxy(5, "Frankfurt with a rather long name for one row", "vless", "de.example.com")});
    f->scheduler().runUntilIdle();
  }
  // The order matters: the view goes first, then work it left behind runs while the container
  // still exists, then the subscription is released, and the container is destroyed last.
  // Resetting the pointer makes a second call harmless.
  void stop() {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
};

TEST_F(ProxyPoolViews, ThePoolPageShowsEachProxyWithItsIssuesAndSelection) {
  for (const PoolLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    start(look);
    ASSERT_TRUE(f->load(kPoolHost));
    f->advance(600ms);
    QQuickItem* page = f->find("customProxiesPage");
    ASSERT_TRUE(page);
    auto* vm = page->property("model").value<views::ProxyPoolViewModel*>();
    ASSERT_TRUE(vm);
    ASSERT_TRUE(f->find("customProxy_1"));
    // Row 3 has a namesake and row 1 has none, so the pair shows that the button follows the issue
    // and is not simply on every row.
    QQuickItem* info = f->find("customProxyInfo_3");
    QQuickItem* none = f->find("customProxyInfo_1");
    ASSERT_TRUE(info && none);
    EXPECT_TRUE(info->isVisible()) << "the repeated name is an issue of the row";
    EXPECT_FALSE(none->isVisible());
    EXPECT_FALSE(f->screenshot(QString("proxy-pool-%1").arg(look.name)).isEmpty());
    // Rows are selected by their id as a string. The first toggle starts selection mode, and the
    // time advanced afterwards lets the row's check box appear.
    vm->page().toggle("2");
    f->advance(300ms);
    QQuickItem* check = f->find("customProxyCheck_2");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->property("checked").toBool());
    EXPECT_FALSE(f->screenshot(QString("proxy-pool-selecting-%1").arg(look.name)).isEmpty());
    // Each look needs its own fixture, because size, language and direction are applied in start.
    stop();
  }
}

TEST_F(ProxyPoolViews, AHeadersPageOpensInsideTheEditorAndTheLinkDialogRefusesNoLink) {
  for (const PoolLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    start(look);
    auto& c = f->container();
    // Id 5 is already in the pool, so putting this proxy replaces the long-named Frankfurt one
    // that the host's editor opens. Its two headers, User-Agent and X-Edge, are what the row sums
    // up as "2 items".
    CustomProxy p = proxy(5, "Frankfurt", "vless", "de.example.com");
    p.definition["uuid"] = "0b6a4e4c-8f7d-4c7e-9a55-3c3f7b8f2f11";
    p.definition["network"] = "ws";
    p.definition["ws-opts"] = {{"headers", {{"User-Agent", "Mozilla/5.0"}, {"X-Edge", "eu-1"}}}};
    c.notifier(customProxiesProvider).put(p);
    f->scheduler().runUntilIdle();
    ASSERT_TRUE(f->load(kStoredEditorHost));
    f->advance(600ms);
    QQuickItem* view = f->find("editCustomProxyView");
    ASSERT_TRUE(view);
    auto* vm = view->property("model").value<views::ProxyEditorViewModel*>();
    ASSERT_TRUE(vm && vm->loaded());
    ASSERT_TRUE(vm->rowModel().find("wsHeaders"));
    // The wording is compared in English only, while the Arabic look runs the same steps and
    // checks the structure.
    if (look.language == std::string("en"))
      EXPECT_EQ(vm->rowModel().find("wsHeaders")->value, "2 items");

    // The headers page is opened through the view model, not by a click, so the test does not
    // depend on where the row is scrolled to.
    vm->openValues("wsHeaders");
    f->advance(800ms);
    ASSERT_TRUE(f->find("proxyValuesPage")) << "pushed on the editor's navigator";
    ASSERT_TRUE(f->find("proxyValue_User-Agent"));
    EXPECT_FALSE(f->screenshot(QString("proxy-headers-%1").arg(look.name)).isEmpty());
    // The share link, over the headers page.
    vm->quickEdit();
    f->advance(600ms);
    QQuickItem* field = f->find("inputField");
    ASSERT_TRUE(field) << "the link dialog";
    // The text is set directly and then submitted by a click. As the codec reads nothing from it,
    // the dialog must stay open and show its error.
    field->setProperty("text", "not a link");
    f->click(f->find("submitAction"));
    f->advance(300ms);
    QQuickItem* error = f->find("errorText");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisible());
    if (look.language == std::string("en"))
      EXPECT_EQ(error->property("text").toString(), "No proxy could be read from the links");
    QQuickItem* cancel = f->find("firstAction");
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isVisible()) << "one action: Confirm";
    EXPECT_FALSE(f->screenshot(QString("proxy-link-dialog-%1").arg(look.name)).isEmpty());
    stop();
  }
}

// The editor opened from the pool sits in a form sheet that must take the rows' height, not
// only its header's.
TEST_F(ProxyPoolViews, TheEditorOpensFromThePoolInASheetTallEnoughForItsRows) {
  for (const PoolLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    start(look);
    ASSERT_TRUE(f->load(kPoolSheetHost));
    f->advance(600ms);
    auto* vm = f->find("customProxiesPage")->property("model").value<views::ProxyPoolViewModel*>();
    ASSERT_TRUE(vm);
    // Adding from the page goes through the request host and its table, which this host has and
    // the plain pool host lacks.
    vm->add();
    f->advance(800ms);
    QQuickItem* editor = f->find("editCustomProxyView");
    ASSERT_TRUE(editor);
    // The bound is half the window: 320 of 640 in the wide looks and 380 of 760 in the compact
    // one.
    EXPECT_GT(editor->height(), 0.5 * look.size.height()) << "collapsed to its header";
    QQuickItem* name = f->find("proxyField_name");
    ASSERT_TRUE(name);
    // The field's top left corner in the editor's own coordinates. Together the two checks below
    // keep its top and bottom edges within the editor, so a tall sheet with the row pushed outside
    // it still fails.
    const QPointF at = name->mapToItem(editor, QPointF(0, 0));
    EXPECT_GE(at.y(), 0);
    EXPECT_LE(at.y() + name->height(), editor->height()) << "the name row inside the sheet";
    EXPECT_FALSE(f->screenshot(QString("proxy-editor-sheet-%1").arg(look.name)).isEmpty());
    stop();
  }
}

}  // namespace
}  // namespace tw::test
