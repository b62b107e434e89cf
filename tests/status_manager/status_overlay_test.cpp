// StatusOverlay.qml as the root places it, on virtual time: loads without warnings with or without
// a model, shows a card per toast in the top-right corner, brings in a waiting toast when a shown
// one times out, removes a toast once its hide transition has played, freezes every timer
// while a card is swiped away, and shows markup in a message as the text it is.
#include <gtest/gtest.h>

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickItem>
#include <chrono>
#include <optional>
#include <string>

#include "manager/status_toast_model.h"
#include "support/view_fixture.h"

Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw {
namespace {

using std::chrono::milliseconds;

struct Overlay {
  test::ViewFixture f{{}, QSize(900, 600)};
  StatusManagerState state{{}, f.scheduler()};
  StatusToastModel model{state};

  explicit Overlay(bool withModel) {
    state.setIdSource([n = 0]() mutable { return "m" + std::to_string(++n); });
    model.setOverlayTopOffset(72);
    f.load(
        "import QtQuick\n"
        "import Tarnwick.Shell\n"
        "Item { id: host\n"
        "  property StatusToastModel toasts: null\n"
        "  StatusOverlay { objectName: \"overlay\"; anchors.fill: parent; model: host.toasts }\n"
        "}\n",
        {{"toasts", QVariant::fromValue<QObject*>(withModel ? &model : nullptr)}});
  }
  // The view binds to the model: it goes first.
  ~Overlay() { f.unload(); }

  QQuickItem* toast(const std::string& id) const {
    return f.find(QString::fromStdString("toast:" + id));
  }
};

TEST(StatusOverlay, LoadsWithoutAModel) {
  Overlay o(false);
  ASSERT_TRUE(o.f.view());
  o.f.advance(milliseconds(100));
}

TEST(StatusOverlay, ShowsACardPerToastAndRemovesItAfterItsHideTransition) {
  Overlay o(true);
  ASSERT_TRUE(o.f.view());
  o.state.message("Profile updated", std::nullopt, MessageLevel::success);
  o.state.message("Core stopped unexpectedly", MessageActionState{"Restart", nullptr},
                  MessageLevel::error);
  o.state.message("Heads up", std::nullopt, MessageLevel::warning);
  o.state.message("Plain", std::nullopt, MessageLevel::info);
  o.f.settle();
  ASSERT_TRUE(o.toast("m1") && o.toast("m4"));
  EXPECT_LT(o.toast("m1")->height(), 62) << "the drop-in has only begun";

  // The drop-in plays in 450 ms: full slot heights, the newest at the top, right-aligned.
  o.f.advance(milliseconds(460));
  QQuickItem* newest = o.toast("m4");
  QQuickItem* oldest = o.toast("m1");
  EXPECT_GE(oldest->height(), 62);
  EXPECT_LT(newest->y(), oldest->y());
  EXPECT_NEAR(newest->mapToScene({0, 0}).y(), 72 + 8, 1);
  EXPECT_NEAR(oldest->mapToScene({oldest->width(), 0}).x(), 900 - 4, 1);
  EXPECT_LE(oldest->width(), 500 + 16);
  // Level colours from the theme: an error sits on its own container, the others on the card
  // surface, which a dark scheme darkens.
  auto fill = [&o](const char* id) {
    QQuickItem* f = o.f.find(QString("toastFill:") + id);
    return f ? f->property("color").value<QColor>() : QColor();
  };
  const QColor lightCard = fill("m1"), lightError = fill("m2");
  EXPECT_GT(lightCard.lightnessF(), 0.8);
  EXPECT_NE(lightError, lightCard);
  o.f.screenshot("toasts");
  o.f.setRightToLeft(true);
  o.f.setDark(true);
  EXPECT_LT(fill("m1").lightnessF(), 0.3) << "the dark block surface";
  EXPECT_NE(fill("m2"), lightError) << "the dark scheme's error container";
  EXPECT_EQ(fill("m3"), fill("m1")) << "warnings share the card";
  o.f.screenshot("toasts");

  o.state.cancelMessage("m1");
  o.f.settle();
  EXPECT_EQ(o.model.rowCount(), 4) << "the row stays while the toast fades";
  o.f.advance(milliseconds(200));
  EXPECT_EQ(o.model.rowCount(), 4) << "the hide transition takes 300 ms";
  o.f.advance(milliseconds(120));
  EXPECT_EQ(o.model.rowCount(), 3);
  EXPECT_EQ(o.toast("m1"), nullptr);
}

TEST(StatusOverlay, AWaitingToastComesInWhenTheOldestTimesOut) {
  Overlay o(true);
  for (const char* text : {"one", "two", "three", "four", "five"}) o.state.message(text);
  o.f.advance(milliseconds(2990));
  EXPECT_EQ(o.toast("m5"), nullptr);
  EXPECT_EQ(o.state.waiting().size(), 1u);
  o.f.advance(milliseconds(20));
  ASSERT_TRUE(o.toast("m5")) << "shown 3 s after it arrived, when the first one hid";
  // The four shown together also hide together; the newcomer then stands alone at the top.
  o.f.advance(milliseconds(500));
  EXPECT_EQ(o.toast("m1"), nullptr);
  EXPECT_EQ(o.model.rowCount(), 1);
  EXPECT_NEAR(o.toast("m5")->mapToScene({0, 0}).y(), 72 + 8, 1);
}

TEST(StatusOverlay, ASwipeFreezesTheTimersAndDismissesTheToast) {
  Overlay o(true);
  o.state.message("Swipe me");
  o.state.message("Still here");
  o.f.advance(milliseconds(500));

  QQuickItem* slot = o.toast("m1");
  ASSERT_TRUE(slot);
  const QPointF start = slot->mapToScene({slot->width() / 2, slot->height() / 2});
  o.f.press(start);
  for (int dx = 10; dx <= 300; dx += 10) o.f.move(start - QPointF(dx, 0));
  EXPECT_EQ(o.state.draggingId(), std::optional<std::string>("m1"));
  EXPECT_EQ(o.state.timerCount(), 0u);
  o.f.advance(milliseconds(5000));
  EXPECT_EQ(o.model.rowCount(), 2) << "no toast hides while one is held";
  o.f.release(start - QPointF(300, 0));

  o.f.advance(milliseconds(600));
  EXPECT_EQ(o.model.rowCount(), 1) << "the swiped toast was not removed";
  EXPECT_FALSE(o.state.draggingId().has_value());
  EXPECT_TRUE(o.state.hasTimer("m2")) << "the other toast's timer runs again";
}

// A toast over a control does not hide it from the user: under the pointer a toast without a
// button fades aside and comes back once the pointer leaves; one with a button stays, so its
// button can be pressed.
TEST(StatusOverlay, AToastUnderThePointerFadesAsideSoWhatIsBeneathShows) {
  test::ViewFixture f{{}, QSize(900, 600)};
  StatusManagerState state{{}, f.scheduler()};
  StatusToastModel model{state};
  state.setIdSource([n = 0]() mutable { return "m" + std::to_string(++n); });
  model.setOverlayTopOffset(72);
  ASSERT_TRUE(
      f.load("import QtQuick\n"
             "import Tarnwick.Shell\n"
             "Item { id: host\n"
             "  property StatusToastModel toasts: null\n"
             "  Rectangle { x: 700; y: 90; width: 180; height: 30; color: 'steelblue' }\n"
             "  StatusOverlay { anchors.fill: parent; model: host.toasts }\n"
             "}\n",
             {{"toasts", QVariant::fromValue<QObject*>(&model)}}));
  state.message("Order cancelled.");
  f.advance(milliseconds(500));
  QQuickItem* slot = f.find("toast:m1");
  QQuickItem* fill = f.find("toastFill:m1");
  ASSERT_TRUE(slot && fill);
  QQuickItem* card = fill->parentItem();
  EXPECT_NEAR(card->opacity(), 1, 0.01);
  const QPointF over = slot->mapToScene({slot->width() / 2, slot->height() / 2});
  f.move(over);
  f.advance(milliseconds(200));
  EXPECT_LT(card->opacity(), 0.2) << "faded aside under the pointer";
  f.screenshot("toast-aside");
  f.move(QPointF(100, 500));
  f.advance(milliseconds(200));
  EXPECT_NEAR(card->opacity(), 1, 0.01) << "back once the pointer left";

  state.message("Core stopped unexpectedly", MessageActionState{"Restart", nullptr},
                MessageLevel::error);
  f.advance(milliseconds(500));
  QQuickItem* withButton = f.find("toastFill:m2");
  ASSERT_TRUE(withButton);
  f.move(withButton->mapToScene({withButton->width() / 2, withButton->height() / 2}));
  f.advance(milliseconds(200));
  EXPECT_NEAR(withButton->parentItem()->opacity(), 1, 0.01) << "a toast with a button stays";
  f.unload();
}

// A core's refusal quotes a name from the profile; a name that is markup must neither render as
// markup nor make the client fetch what it points at, in the text or in the action's label.
TEST(StatusOverlay, MarkupInAMessageIsShownAsTextAndLoadsNothing) {
  QTcpServer origin;
  ASSERT_TRUE(origin.listen(QHostAddress::LocalHost));
  int fetched = 0;
  QObject::connect(&origin, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = origin.nextPendingConnection()) {
      ++fetched;
      s->deleteLater();
    }
  });
  const std::string image =
      "<img src=\"http://127.0.0.1:" + std::to_string(origin.serverPort()) + "/x.png\">";
  const std::string message = "Rule provider " + image + " is outside the data folder";
  Overlay o(true);
  o.state.message(message, MessageActionState{"<b>" + image + "</b>", nullptr},
                  MessageLevel::error);
  o.f.advance(milliseconds(500));
  ASSERT_TRUE(o.toast("m1"));
  for (const std::string& shown : {message, "<b>" + image + "</b>"}) {
    const QString text = QString::fromStdString(shown);
    QQuickItem* label = o.f.findWhere([&](QQuickItem* item) {
      return item->property("text").toString() == text && item->inherits("QQuickText");
    });
    ASSERT_TRUE(label) << shown;
    EXPECT_EQ(label->property("textFormat").toInt(), 0) << shown << ": Text.PlainText";
  }
  o.f.pumpUntil([&] { return fetched > 0; }, milliseconds(1500));
  EXPECT_EQ(fetched, 0) << "the image in the message was fetched";
}

}  // namespace
}  // namespace tw
