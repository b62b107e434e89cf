// The start-up error screen through the view fixture: what it shows, the busy rule of its buttons,
// the confirmation, the wrapping action bar, and its screenshots.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "pages/error/init_error_screen_model.h"
#include "platform/async/promise.h"
#include "support/view_fixture.h"

// Links in the static plugin so that the scene's import of Tarnwick.Shell resolves. It stands
// outside the namespace because the macro declares the plugin's global symbol.
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw {
namespace {

// Holds the model, its view and two callbacks that count their calls and return futures the test
// controls, so a busy state lasts as long as a test wants. GoogleTest builds a new fixture for
// each test, so counters and promises start fresh. Members are initialised in declaration order,
// and the model's callbacks use those above it.
struct ErrorScreen : ::testing::Test {
  // The comma expression makes the load run as a member initialiser, ahead of the model and the
  // view, so that the English labels looked up below are in place.
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  int clears = 0;
  int exits = 0;
  async::Promise<void> clearing;
  async::Promise<void> exiting;  // the process would end: never settles
  InitErrorScreenModel model{"Config file is corrupt: unexpected end of stream",
                             "#0 readConfig at bootstrap.cpp:88\n#1 initApp at init_app.cpp:40",
                             [this] {
                               ++clears;
                               return clearing.future();
                             },
                             [this] {
                               ++exits;
                               return exiting.future();
                             }};
  // After the model, so the view goes first.
  test::ViewFixture f{{}, QSize(900, 640)};
  QQuickItem* view = nullptr;

  void SetUp() override {
    view = f.load("import QtQuick\nimport Tarnwick.Shell\nInitErrorScreen {}\n",
                  {{"model", QVariant::fromValue<QObject*>(&model)}});
    // A fatal failure here keeps the test body from running with a null view.
    ASSERT_TRUE(view);
    f.advance(std::chrono::milliseconds(100));
  }
  QQuickItem* button(const char* text) { return f.button(QString::fromUtf8(text)); }
  // Matches the whole text exactly. An item without a text property yields an empty string, so
  // searching for an empty text would find such items.
  QQuickItem* textShowing(const QString& text) {
    return f.findWhere([&](QQuickItem* i) { return i->property("text").toString() == text; });
  }
};

TEST_F(ErrorScreen, ShowsTheErrorAndItsTraceWithTheThreeWaysOut) {
  EXPECT_TRUE(textShowing("Startup failed"));
  EXPECT_TRUE(textShowing(model.errorText()));
  EXPECT_TRUE(textShowing(model.stackTrace()));
  for (const char* label : {"Clear data", "Copy", "Exit"}) {
    ASSERT_TRUE(button(label)) << label;
    EXPECT_TRUE(button(label)->isEnabled()) << label;
  }
  // One row, aligned to the end: exit rightmost.
  EXPECT_EQ(button("Exit")->mapToScene({0, 0}).y(), button("Copy")->mapToScene({0, 0}).y());
  EXPECT_GT(button("Exit")->mapToScene({0, 0}).x(), button("Copy")->mapToScene({0, 0}).x());
  EXPECT_FALSE(f.screenshot("init-error").isEmpty());
  // The switch to right-to-left comes after the position checks, which expect Exit to the right of
  // Copy.
  f.setRightToLeft(true);
  f.setDark(true);
  EXPECT_FALSE(f.screenshot("init-error").isEmpty());
}

TEST_F(ErrorScreen, CopyPutsTheDetailsOnTheClipboard) {
  f.click(button("Copy"));
  // Read before any time is advanced, so the copy has to happen within the click; only the message
  // is given time to appear.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "=== ERROR ===\n" + model.errorText().toStdString() + "\n\n=== STACK TRACE ===\n" +
                model.stackTrace().toStdString());
  f.advance(std::chrono::milliseconds(300));
  EXPECT_TRUE(textShowing("Copied successfully"));
}

// The exit future never settles, so the model stays busy and the disabled buttons can be checked
// without racing against its end.
TEST_F(ErrorScreen, ExitDisablesClearAndExitButLeavesCopy) {
  f.click(button("Exit"));
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(model.busy());
  EXPECT_FALSE(button("Exit")->isEnabled());
  EXPECT_FALSE(button("Clear data")->isEnabled());
  EXPECT_TRUE(button("Copy")->isEnabled());
}

TEST_F(ErrorScreen, CancellingTheConfirmationChangesNothing) {
  f.click(button("Clear data"));
  f.advance(std::chrono::milliseconds(400));  // the dialog's entrance
  QQuickItem* cancel = button("Cancel");
  ASSERT_TRUE(cancel) << "no confirmation";
  EXPECT_TRUE(textShowing(
      "This deletes all profiles, settings, and local data, then closes the app. Open it again "
      "to start fresh."));
  f.screenshot("init-error-confirm");
  f.click(cancel);
  f.advance(std::chrono::milliseconds(400));
  // Opening the dialog must not start anything: the clear callback is expected only after Confirm.
  EXPECT_EQ(clears, 0);
  EXPECT_FALSE(model.busy());
  EXPECT_TRUE(button("Exit")->isEnabled());
  EXPECT_TRUE(button("Clear data")->isEnabled());
}

TEST_F(ErrorScreen, AFailedClearShowsWhyAndLeavesTheScreenUsable) {
  f.click(button("Clear data"));
  f.advance(std::chrono::milliseconds(400));
  f.click(button("Confirm"));
  f.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(model.busy());
  // Until this point the clear is pending and the model busy. The exception's text ends up behind
  // the message's prefix, and the failed clear must not go on to exit.
  clearing.setError(std::make_exception_ptr(std::runtime_error("permission denied")));
  f.advance(std::chrono::milliseconds(300));
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(textShowing("Couldn't clear the data: permission denied"));
  EXPECT_TRUE(button("Exit")->isEnabled());
}

TEST_F(ErrorScreen, ANarrowWindowWrapsTheButtonsIntoARightAlignedColumn) {
  f.resize(QSize(240, 640));
  f.advance(std::chrono::milliseconds(50));
  // Maps the point at the button's full width into the scene, which gives its right edge. Buttons
  // of different widths share that edge in a right-aligned column, though their left edges differ.
  const auto right = [](QQuickItem* b) { return b->mapToScene({b->width(), 0}).x(); };
  const auto top = [](QQuickItem* b) { return b->mapToScene({0, 0}).y(); };
  EXPECT_NE(top(button("Exit")), top(button("Clear data")));
  EXPECT_NEAR(right(button("Exit")), right(button("Copy")), 1);
  EXPECT_NEAR(right(button("Exit")), right(button("Clear data")), 1);
  f.screenshot("init-error-narrow");
}

}  // namespace
}  // namespace tw
