// The search field and the input dialog in QML: the clear button, the 256 limit, the focus
// outline by focus reason, Reset and Cancel, formatters and input-method composition.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QQmlProperty>
#include <QQuickWindow>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"

namespace tw {
namespace {

// Checks SearchField, InputDialog and TextLoupe by loading short QML documents into a ViewFixture,
// finding items by objectName and reading their properties. Text reaches a field as a
// QInputMethodEvent sent straight to it, so committed and still composed text can be told apart.
// What the search field and the dialog report through signals is stored by the QML in a property
// of the root item, where the C++ side reads it. The English texts are loaded once for the whole
// run, before the first test.
class EnglishTexts : public ::testing::Environment {
 public:
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The variable exists
// only to make the registration run during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const kEnglish =
    ::testing::AddGlobalTestEnvironment(new EnglishTexts);

// The handler stores the reported queries on the Column in order, so a test can check how often a
// query was reported as well as its value. The second field only gives focus somewhere to go.
constexpr char kSearch[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "Column { property var seen: []\n"
    "  SearchField { objectName: 'field'; width: 300; onQueryChanged: q => parent.seen.push(q) }\n"
    "  SearchField { objectName: 'other'; width: 300 } }\n";

TEST(SearchFieldView, ClearButtonComesWithTextAndClearingReportsTheEmptyQuery) {
  test::ViewFixture f;
  QQuickItem* root = f.load(kSearch);
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* field = f.find("field");
  EXPECT_EQ(field->property("endInset").toDouble(), 12);
  field->forceActiveFocus(Qt::MouseFocusReason);
  QInputMethodEvent typed;
  typed.setCommitString("a");
  QCoreApplication::sendEvent(field, &typed);
  f.settle();
  QQuickItem* clear = f.find("clearSearch");
  ASSERT_TRUE(clear);
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(field->property("endInset").toDouble(), 49);
  f.click(clear);
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_EQ(field->property("endInset").toDouble(), 12);
  const QStringList seen = root->property("seen").toStringList();
  // Exactly two reports: one for the typed letter and one for clearing. A repeated or missing
  // report fails here.
  EXPECT_EQ(seen, (QStringList{"a", ""}));
}

TEST(SearchFieldView, KeepsTheFirst256CharactersAndOutlinesOnlyKeyFocus) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kSearch));
  f.settle();
  QQuickItem* field = f.find("field");
  field->forceActiveFocus(Qt::MouseFocusReason);
  QInputMethodEvent paste;
  paste.setCommitString(QString(300, u'q'));
  QCoreApplication::sendEvent(field, &paste);
  f.settle();
  EXPECT_EQ(field->property("text").toString().size(), 256);
  EXPECT_FALSE(field->property("showsFocusOutline").toBool()) << "focus from a click";
  QQuickItem* other = f.find("other");
  other->forceActiveFocus(Qt::TabFocusReason);
  f.settle();
  EXPECT_TRUE(other->property("showsFocusOutline").toBool());
}

TEST(SearchFieldView, ComposedTextIsNotCommittedUntilTheInputMethodSaysSo) {
  test::ViewFixture f;
  QQuickItem* root = f.load(kSearch);
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* field = f.find("field");
  field->forceActiveFocus(Qt::MouseFocusReason);
  // The first constructor argument is the preedit text; with no commit string set, the field shows
  // it but its text stays empty.
  QInputMethodEvent composing(QStringLiteral("ni"), {});
  QCoreApplication::sendEvent(field, &composing);
  f.settle();
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_EQ(field->property("preeditText").toString(), "ni");
  // This event carries no preedit text, so it ends the composition as it puts the final character
  // in.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("你"));
  QCoreApplication::sendEvent(field, &commit);
  f.settle();
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("你"));
}

// The properties are pasted into the InputDialog body, so several need semicolons between them.
// The result tells three outcomes apart: 'none' while the dialog has not finished, 'undefined'
// after Cancel, and otherwise the submitted or reset text.
QByteArray dialogDoc(const char* props) {
  return QByteArray(
             "import QtQuick\nimport Tarnwick.Ui\n"
             "Item { property var result: 'none'\n"
             "  InputDialog { objectName: 'dialog'; width: 348; title: 'Port'\n") +
         props + "\n    onFinished: r => parent.result = (r === undefined ? 'undefined' : r) } }\n";
}

void type(QQuickItem* field, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QCoreApplication::sendEvent(field, &e);
}

TEST(InputDialogView, ResetIsOfferedWhileTheTextDiffersAndReturnsTheResetValue) {
  test::ViewFixture f;
  QQuickItem* root = f.load(dialogDoc("value: '7890'; resetValue: '7890'"));
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* dialog = f.find("dialog");
  QQuickItem* field = f.find("inputField");
  EXPECT_FALSE(dialog->property("offersReset").toBool());
  field->forceActiveFocus(Qt::MouseFocusReason);
  // Puts the cursor behind the last digit, so typing 1 makes 78901, which differs from the reset
  // value.
  field->setProperty("cursorPosition", 4);
  type(field, "1");
  f.settle();
  EXPECT_TRUE(dialog->property("offersReset").toBool());
  // While a reset is offered the first action resets; in the next test, which gives no reset
  // value, the same action cancels.
  f.click(f.find("firstAction"));
  EXPECT_EQ(root->property("result").toString(), "7890");
}

TEST(InputDialogView, CancelReturnsNothingAndSubmitWaitsForValidInput) {
  test::ViewFixture f;
  QQuickItem* root = f.load(dialogDoc("validator: t => t.length === 0 ? 'Required' : ''"));
  ASSERT_TRUE(root);
  f.settle();
  EXPECT_EQ(f.find("errorText")->isVisible(), false) << "no error before the user acts";
  f.click(f.find("submitAction"));
  EXPECT_EQ(root->property("result").toString(), "none") << "submit on untouched invalid text";
  EXPECT_TRUE(f.find("errorText")->isVisible());
  f.click(f.find("firstAction"));
  EXPECT_EQ(root->property("result").toString(), "undefined");
}

TEST(InputDialogView, FormattersRunBeforeTheLengthLimitAndWaitForComposition) {
  test::ViewFixture f;
  QQuickItem* root = f.load(dialogDoc("digitsOnly: true; maxLength: 8"));
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* field = f.find("inputField");
  field->forceActiveFocus(Qt::MouseFocusReason);
  // Filtering first leaves 12345678901234, cut to 12345678. Cutting to eight characters first
  // would keep ab12cd34 and end with only 1234.
  type(field, "ab12cd345678901234");
  f.settle();
  EXPECT_EQ(field->property("text").toString(), "12345678");
  // While an input method composes, nothing is filtered away.
  field->setProperty("text", "");
  QInputMethodEvent composing(QStringLiteral("12x"), {});
  QCoreApplication::sendEvent(field, &composing);
  f.settle();
  EXPECT_EQ(field->property("preeditText").toString(), "12x");
  f.click(f.find("submitAction"));
  // The composed 12x was never committed, so the result is the emptied text.
  EXPECT_EQ(root->property("result").toString(), "");
}

constexpr char kLoupe[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "Rectangle { color: 'white'; width: 400; height: 300\n"
    "  Text { id: words; objectName: 'words'; x: 40; y: 100; font.pixelSize: 20\n"
    "    text: 'Magnified under the loupe' }\n"
    "  TextLoupe { objectName: 'loupe'; source: words; color: 'teal'\n"
    "    caret: Qt.rect(150, 100, 2, 20); gesture: Qt.point(200, 200) } }\n";

TEST(TextLoupeView, RisesAndFadesInAboveTheCaretAndLooksAtItsCentre) {
  test::ViewFixture f({}, QSize(400, 300));
  ASSERT_TRUE(f.load(kLoupe));
  f.settle();
  QQuickItem* loupe = f.find("loupe");
  ASSERT_TRUE(loupe);
  EXPECT_FALSE(loupe->isVisible());
  loupe->setProperty("shown", true);
  f.settle();
  // Caret centre 110; a finger 90 below puts the reference line 9 below it.
  EXPECT_DOUBLE_EQ(loupe->x(), 160);
  // The loupe is 47.5 high and rests 26 above the reference line at 119, so it rises from 71.5 to
  // 45.5.
  EXPECT_NEAR(loupe->y(), 119 - 47.5 - 26 + 26, 0.5) << "starts 26 lower";
  EXPECT_LT(loupe->opacity(), 0.2);
  f.advance(std::chrono::milliseconds(160));
  EXPECT_DOUBLE_EQ(loupe->y(), 119 - 47.5 - 26);
  EXPECT_DOUBLE_EQ(loupe->opacity(), 1);
  EXPECT_DOUBLE_EQ(loupe->property("focalShift").toDouble(), -9);
  QQuickItem* lens = f.find("loupeLens");
  ASSERT_TRUE(lens);
  const QRectF patch = lens->property("sourceRect").toRectF();
  EXPECT_EQ(patch.size(), QSizeF(64, 38)) << "magnified 1.25 times";
  // In the text's own coordinates (it stands at 40, 100).
  EXPECT_DOUBLE_EQ(patch.center().y(), 10) << "the caret's centre, wherever the finger is";
  // Adding the text's x of 40 gives 200, the finger's x: sideways the loupe follows the finger,
  // not the caret at 150.
  EXPECT_DOUBLE_EQ(patch.center().x(), 160);
  // Shaders draw the lens through the pill's mask; the software renderer clips it instead.
  const bool shaders =
      f.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
  QQuickItem* mask = f.find("loupeMask");
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->isVisible(), shaders);
  EXPECT_EQ(lens->isVisible(), !shaders);
  f.screenshot("loupe");

  // Near the left edge it keeps 10 from it.
  loupe->setProperty("gesture", QPointF(5, 120));
  f.advance(std::chrono::milliseconds(120));
  // Centred on the finger at 5, the 80 wide loupe would start at -35, so the margin decides.
  EXPECT_DOUBLE_EQ(loupe->x(), 10);
  loupe->setProperty("shown", false);
  f.advance(std::chrono::milliseconds(240));
  EXPECT_FALSE(loupe->isVisible());
}

}  // namespace
}  // namespace tw
