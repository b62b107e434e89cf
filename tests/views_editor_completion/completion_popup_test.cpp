// The completion popup on screen: after the pause it lists the keys the schema allows beside the
// caret, shows the highlight, keeps it in view, and a tap on a row completes the key. Saved light,
// dark and mirrored for review.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"
#include "views/editor/completion_popup_model.h"

#include "views/view_plugins.h"
// Drives the popup's model and a live controller by hand, with the popup loaded in a fixture view
// whose clock the test moves. Typed text goes to the model and the controller, the pause runs out
// as time is advanced, and the rows, geometry and visibility are then read back. Accepting a
// suggestion must change the controller's text and hide the popup.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

Rectangle {
    id: root
    property var popupModel: null
    color: Theme.colors.surface
    CompletionPopup { model: root.popupModel }
}
)";

struct CompletionPopupView : ::testing::Test {
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<penwright::ControllerHandle> handle;
  std::unique_ptr<views::EditorRequest> request;
  std::unique_ptr<views::CompletionPopupModel> model;

  void SetUp() override {
    f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize{480, 320});
    // The library is set up once per process, so later tests skip this; the result is ready only
    // after the scheduler has run.
    if (!quor::isQuorLibInitialized()) {
      auto init = quor::QuorLib::init();
      f->scheduler().runUntilIdle();
      ASSERT_TRUE(init.isReady());
    }
    handle = std::make_unique<penwright::ControllerHandle>();
    auto doc = penwright::PenwrightDocument::fromText(QStringLiteral("mixed-port: 7890\n"));
    f->scheduler().runUntilIdle();
    handle->controller().load(*doc.value());
    doc.value()->dispose();
    request = std::make_unique<views::EditorRequest>();
    request->language = Language::yaml;
    request->schema = EditorSchema::config;
    model = std::make_unique<views::CompletionPopupModel>();
    model->setRequest(request.get());
    model->setController(handle.get());
    model->setAreaSize(QSizeF(480, 320));
    model->setFontPixelSize(14);
    // The caret's bottom edge is at 40 + 20 = 60, which the popup's expected top of 64 is measured
    // from.
    model->setCaretRect(QRectF(40, 40, 2, 20));
  }
  // The view goes first because its QML holds a bare pointer to the model, then the model, which
  // was given the raw handle. The request is left to the fixture's own destruction, so it outlives
  // the model that points to it.
  void TearDown() override {
    f->unload();
    model.reset();
    handle.reset();
    f.reset();
  }
  // Mimics one key stroke: the model hears of the text before the controller inserts it at the
  // caret, and the caret ends up behind it.
  void type(const QString& text) {
    auto& c = handle->controller();
    const int at = c.selection().extent;
    model->typed(text);
    c.handleInsertion(at, text, penwright::TextSelection::collapsed(at + text.size()));
  }
};

TEST_F(CompletionPopupView, ListsKeysAfterThePauseAndATapCompletes) {
  ASSERT_TRUE(f->load(kHost, {{"popupModel", QVariant::fromValue(model.get())}}));
  QQuickItem* popup = f->find("completionPopup");
  ASSERT_TRUE(popup);
  type(QStringLiteral("a"));
  type(QStringLiteral("l"));
  f->advance(100ms);
  EXPECT_FALSE(popup->isVisible());  // not per key stroke
  // Now 250 ms after the last key, where 100 ms was still too early: the pause ends somewhere
  // between.
  f->advance(150ms);
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(model->rows()->rowCount(),
            static_cast<int>(model->completion()->suggestions()->size()));
  EXPECT_EQ(
      model->rows()->data(model->rows()->index(0, 0), model->rows()->roleNames().key("label")),
      QStringLiteral("allow-lan"));
  EXPECT_EQ(popup->y(), 64);  // below the caret
  EXPECT_GE(popup->width(), 160);
  f->screenshot(QStringLiteral("keys"));
  f->setDark(true);
  f->advance(250ms);  // the surface fades to its dark colour
  f->screenshot(QStringLiteral("keys"));
  f->setRightToLeft(true);
  f->settle();
  f->screenshot(QStringLiteral("keys"));

  model->moveSelection(1);
  f->settle();
  EXPECT_EQ(model->selectedIndex(), 1);
  // The returned edit is not applied here, so the text checks below hold only if accepting changes
  // the controller itself. They show that the first line is untouched and that the half-typed "al"
  // no longer stands alone after it.
  const QVariantMap edit = model->accept(-1);
  EXPECT_FALSE(edit.isEmpty());
  f->advance(250ms);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(handle->controller().text().startsWith(QStringLiteral("mixed-port: 7890\n")));
  EXPECT_NE(handle->controller().text(), QStringLiteral("mixed-port: 7890\nal"));
}

}  // namespace
}  // namespace tw::test
