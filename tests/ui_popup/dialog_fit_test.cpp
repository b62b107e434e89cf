// A dialog's message wraps within the card at every window width and script, and a message
// longer than the window leaves the card inside the window with the body scrolling.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

// The message sizes itself to its text, as a page's question does: the card has to hold it.
const QByteArray kQuestionView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    PopupLayer { objectName: "layer"; anchors.fill: parent }
    Component {
        id: question
        CommonDialog {
            id: card
            objectName: "card"
            property string message
            title: "Advanced settings"
            AppText {
                objectName: "message"
                width: Math.min(implicitWidth, 320)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: card.message
            }
            actions: [
                AlertAction { text: "Cancel" },
                AlertAction { objectName: "confirm"; text: "Continue" }
            ]
        }
    }
    function ask(message) { Popups.showFloatingDialog(root, question, { message: message }, true) }
}
)";

const QString kEnglish = QStringLiteral(
    "These settings change how the connection works. A wrong change can cut you off the "
    "internet, so change them only when support asks.");
const QString kArabic = QString::fromUtf8(
    "تغيّر هذه الإعدادات طريقة عمل الاتصال. قد يقطع تغيير خاطئ وصولك إلى الإنترنت، لذا لا "
    "تغيّرها إلا إذا طلب الدعم ذلك.");

QRectF sceneRect(QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

TEST(DialogFit, TheMessageWrapsInsideTheCardAndTheCardInsideTheWindow) {
  // A dismissible dialog's veil is named from the catalog.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Case {
    const char* name;
    QSize window;
    bool rtl;
    QString message;
  };
  const QString longEnglish = kEnglish.repeated(12);
  const QString longArabic = (kArabic + u' ').repeated(12);
  const Case cases[] = {
      {"narrow, English", {420, 760}, false, kEnglish},
      {"narrow, Arabic", {420, 760}, true, kArabic},
      {"wide, English", {1280, 800}, false, kEnglish},
      {"wide, Arabic", {1280, 800}, true, kArabic},
      {"narrow, English, longer than the window", {420, 500}, false, longEnglish},
      {"wide, Arabic, longer than the window", {1280, 500}, true, longArabic},
  };
  for (const Case& c : cases) {
    ViewFixture fixture({}, c.window);
    fixture.setRightToLeft(c.rtl);
    QQuickItem* view = fixture.load(kQuestionView);
    ASSERT_TRUE(view) << c.name;
    QMetaObject::invokeMethod(view, "ask", Q_ARG(QVariant, c.message));
    fixture.advance(600ms);
    QQuickItem* card = fixture.find("card");
    QQuickItem* message = fixture.find("message");
    QQuickItem* confirm = fixture.find("confirm");
    ASSERT_TRUE(card && message && confirm) << c.name;
    // The message lies in the body, in the scroller's content item.
    auto* scroller = message->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(scroller) << c.name;
    const QRectF shown = sceneRect(scroller);
    const QRectF text = sceneRect(message);
    // Every line is laid out within the clip's width.
    EXPECT_LE(message->property("contentWidth").toReal(), message->width() + 0.5) << c.name;
    EXPECT_GE(text.left(), shown.left() - 0.5) << c.name;
    EXPECT_LE(text.right(), shown.right() + 0.5) << c.name;
    EXPECT_GE(message->height(), message->property("contentHeight").toReal() - 0.5) << c.name;
    // The card and its actions stay inside the window; a longer message scrolls in the body.
    const QRectF window(QPointF(0, 0), QSizeF(c.window));
    EXPECT_TRUE(window.contains(sceneRect(card))) << c.name << " " << sceneRect(card).height();
    EXPECT_TRUE(window.contains(sceneRect(confirm))) << c.name;
    const qreal contentHeight = scroller->property("contentHeight").toReal();
    if (c.message.size() > 500)
      EXPECT_TRUE(scroller->property("interactive").toBool()) << c.name;
    else
      EXPECT_LE(contentHeight, scroller->height() + 0.5) << c.name;
    fixture.screenshot(
        QStringLiteral("dialog-fit-%1x%2").arg(c.window.width()).arg(c.window.height()));
  }
}

}  // namespace
}  // namespace tw::ui
