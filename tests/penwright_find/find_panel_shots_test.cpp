// The find panel as drawn: the counter, the toggles and the replacement row in the wide and the
// compact layout, light and dark, in English and mirrored in Arabic; a read-only page has no
// Replace.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "providers/app/runtime_providers.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"
#include "views/editor/find_panel_view_model.h"

#include "views/view_plugins.h"
// Registers the statically linked QML plugin, without which the import of Tarnwick.Ui in the host
// below could not be resolved. It stands at global scope because the macro declares a function
// that the plugin defines there.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The panel takes its width from the root, so resizing the view is enough to move it between
// layouts. The object name is what open() looks the panel up by.
constexpr const char* kPanelHost = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

Rectangle {
    id: root
    property var handle: null
    property bool readOnly: false
    color: Theme.colors.surface
    FindPanel {
        objectName: "panel"
        width: root.width
        controller: root.handle
        readOnly: root.readOnly
    }
}
)";

// Each test gets a fresh view and a controller handle loaded with a small text. open() then shows
// the panel over that handle, and the scheduler of the view fixture drives the loading, the
// searches and the animations.
struct FindPanelShots : ::testing::Test {
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<penwright::ControllerHandle> handle;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize{760, 150});
    // The library is initialised once per process, so later tests skip this. The init finishes on
    // the scheduler, hence the run until idle before it is asked whether it is ready.
    if (!quor::isQuorLibInitialized()) {
      auto init = quor::QuorLib::init();
      f->scheduler().runUntilIdle();
      ASSERT_TRUE(init.isReady());
    }
    handle = std::make_unique<penwright::ControllerHandle>();
    auto doc = penwright::PenwrightDocument::fromText(
        QStringLiteral("mixed-port: 7890\nallow-lan: true\nmode: rule\nlog-level: info\n"));
    f->scheduler().runUntilIdle();
    handle->controller().load(*doc.value());
    doc.value()->dispose();
  }
  void TearDown() override {
    // The order matters: the loaded QML holds a bare pointer to the handle, so the view is
    // unloaded before the handle goes. English is loaded again because a test may have left Arabic
    // behind for the next one.
    f->unload();
    handle.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f.reset();
  }
  // Loads the host with the handle and hands back the view model found in the panel's model
  // property. It uses EXPECT because ASSERT needs a void function, so callers must assert on the
  // result before they use it.
  views::FindPanelViewModel* open(bool readOnly) {
    QQuickItem* root = f->load(
        kPanelHost, {{"handle", QVariant::fromValue(handle.get())}, {"readOnly", readOnly}});
    EXPECT_NE(root, nullptr);
    auto* vm = qobject_cast<views::FindPanelViewModel*>(
        QQmlProperty::read(f->find("panel"), "model").value<QObject*>());
    EXPECT_NE(vm, nullptr);
    return vm;
  }
};

TEST_F(FindPanelShots, ReviewShots) {
  auto* vm = open(false);
  ASSERT_NE(vm, nullptr);
  vm->show(true);
  // Offset 20 is on the second line, since the first takes 17 characters with its break. One "e"
  // lies before it, in "mixed", and five after it, so the counter below reads 2/6.
  handle->controller().setSelection(penwright::TextSelection::collapsed(20));
  vm->setQuery(QStringLiteral("e"));
  vm->setReplacement(QStringLiteral("E"));
  f->advance(300ms);
  EXPECT_TRUE(f->find("findReplacement")->isVisible());
  EXPECT_TRUE(vm->wide());
  f->screenshot(QStringLiteral("find-wide"));
  f->setDark(true);
  // As an expression "e" means the same as the literal, so the count stays at six.
  vm->toggleRegex();
  f->advance(100ms);
  EXPECT_EQ(vm->counterText(), QStringLiteral("2/6"));
  f->screenshot(QStringLiteral("find-wide"));
  // 400 pixels is below the 440 that the wide layout needs at text scale 1.
  f->resize({400, 200});
  f->advance(300ms);
  EXPECT_FALSE(vm->wide());
  f->screenshot(QStringLiteral("find-compact"));

  f->setDark(false);
  // The language is switched in three steps: the loaded strings, the provider that holds the
  // locale's name, and the direction of the view.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->resize({760, 150});
  vm->setQuery(QStringLiteral("zzz"));
  f->advance(300ms);
  EXPECT_EQ(vm->counter(), views::FindPanelViewModel::Counter::None);
  f->screenshot(QStringLiteral("find-arabic"));
}

TEST_F(FindPanelShots, AnExpressionAtFaultIsNamedInOurWords) {
  auto* vm = open(false);
  ASSERT_NE(vm, nullptr);
  // Lines of "a" that a nested repetition backtracks over without end.
  QString text;
  // The "!" before each break keeps "$" from holding after the run of "a", so every way of
  // splitting the run fails.
  for (int i = 0; i < 40; ++i) text += QString(5000, QLatin1Char('a')) + QStringLiteral("!\n");
  auto doc = penwright::PenwrightDocument::fromText(text);
  f->scheduler().runUntilIdle();
  handle->controller().load(*doc.value());
  doc.value()->dispose();
  vm->show(false);
  vm->toggleRegex();
  QQuickItem* problem = f->find("findProblem");
  ASSERT_NE(problem, nullptr);
  QQuickItem* panel = problem;
  while (panel && panel->objectName() != QLatin1String("panel")) panel = panel->parentItem();
  ASSERT_NE(panel, nullptr);
  const auto l10n = currentAppLocalizations();
  struct Case {
    const char* shot;
    QString query;
    QString message;  // empty: no message
  };
  // Height of the panel in the latest case with a message. The case without one must come last,
  // because it is compared with this value and would fail against the initial zero.
  double withMessage = 0;
  for (const Case& c : std::vector<Case>{{"find-invalid", "a(", l10n->regexInvalid()},
                                         {"find-too-complex", "(a+)+$", l10n->regexTooComplex()},
                                         {"find-runaway", "(a|a)+$", l10n->regexTooComplex()},
                                         {nullptr, "a+!", QString()}}) {
    SCOPED_TRACE(c.query.toStdString());
    vm->setQuery(c.query);
    f->scheduler().runUntilIdle();
    f->advance(300ms);
    EXPECT_EQ(problem->isVisible(), !c.message.isEmpty());
    // The message takes room only while it shows.
    const double height = panel->implicitHeight();
    if (c.message.isEmpty()) {
      EXPECT_LT(height, withMessage);
      continue;
    }
    withMessage = height;
    EXPECT_EQ(problem->property("text").toString(), c.message);
    EXPECT_EQ(f->find("findCounter")->property("text").toString(), QStringLiteral("None"));
    f->screenshot(QLatin1String(c.shot));
  }
  // The last query, "a+!", takes each line's whole run and its "!", which makes one match for each
  // of the 40 lines.
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/40"));
  // Kept from before the switch. Comparing only with the current strings would also pass if
  // loading Arabic changed nothing.
  const QString english = l10n->regexTooComplex();

  // Compact, dark and in Arabic, the message wraps below the fields and follows the language.
  f->setDark(true);
  f->resize({400, 240});
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  // The loop ended on a query without a fault, so the failing one is set again to bring the
  // message back.
  vm->setQuery(QStringLiteral("(a+)+$"));
  f->scheduler().runUntilIdle();
  f->advance(300ms);
  EXPECT_EQ(problem->property("text").toString(), currentAppLocalizations()->regexTooComplex());
  EXPECT_NE(problem->property("text").toString(), english);
  f->screenshot(QStringLiteral("find-too-complex-compact"));
}

TEST_F(FindPanelShots, ReadOnlyHasNoReplace) {
  auto* vm = open(true);
  ASSERT_NE(vm, nullptr);
  // Asks for the replacement row, which a writable page would show; the read-only flag has to win
  // over it.
  vm->show(true);
  vm->setQuery(QStringLiteral("rule"));
  f->advance(300ms);
  EXPECT_FALSE(f->find("findReplaceMode")->isVisible());
  EXPECT_FALSE(f->find("findReplacement")->isVisible());
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/1"));
  f->screenshot(QStringLiteral("find-read-only"));
}

}  // namespace
}  // namespace tw::test
