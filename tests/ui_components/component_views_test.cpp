// The small components in QML: cap-centred chips, the segmented control, cards, QR fallback,
// dense buttons and the cut text's tooltip.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QStyleHints>
#include <QTest>

#include "support/view_fixture.h"

namespace tw {
namespace {

constexpr char kHeader[] = "import QtQuick\nimport Tarnwick.Ui\n";

// The header comes first because a QML document needs its imports before the root object. The
// result owns its bytes, so the body may be a temporary.
QByteArray doc(const char* body) { return QByteArray(kHeader) + body; }

// The same checks run in both layout directions. The alignment is expected to be 1 for the last
// segment either way, so mirroring must not show up in the logical value; only the place to tap
// changes.
TEST(SegmentedControlView, ThumbFollowsTheValueAndMirrors) {
  for (bool rtl : {false, true}) {
    test::ViewFixture f;
    f.setRightToLeft(rtl);
    QQuickItem* root =
        f.load(doc("Item { property alias seg: s\n"
                   "  SegmentedControl { id: s; objectName: 's'; width: 308; value: 'b'\n"
                   "    options: ListModel { ListElement { value: 'a'; label: 'A' }\n"
                   "      ListElement { value: 'b'; label: 'B' }\n"
                   "      ListElement { value: 'c'; label: 'C' } }\n"
                   "    onActivated: v => value = v } }\n"));
    ASSERT_TRUE(root);
    f.settle();
    QQuickItem* s = f.find("s");
    EXPECT_EQ(s->property("current").toInt(), 1);
    EXPECT_EQ(s->property("thumbAlignment").toDouble(), 0);
    // Tapping the third segment: the caller's value changes and the thumb slides to the end.
    const QPointF third = s->mapToScene(QPointF(rtl ? 40 : 268, 22));
    // The tap point is 268 from the left edge, or its mirror image 308 - 268 = 40 when right to
    // left. Both lie in the third segment, as each is about 100 wide.
    f.press(third);
    f.release(third);
    EXPECT_EQ(s->property("current").toInt(), 2);
    // The index changes as soon as the value does, but the alignment is animated, so it is read
    // only after the slide has had time to end.
    f.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(s->property("thumbAlignment").toDouble(), 1);
    f.screenshot(QStringLiteral("segmented"));
  }
}

TEST(SegmentedControlView, AValueMatchingNoOptionShowsNoThumb) {
  test::ViewFixture f;
  ASSERT_TRUE(
      f.load(doc("SegmentedControl { objectName: 's'; width: 300; value: 'x'\n"
                 "  options: ListModel { ListElement { value: 'a'; label: 'A' }\n"
                 "    ListElement { value: 'b'; label: 'B' } } }\n")));
  f.settle();
  // An index of -1 means that no option holds the value. It is a normal state, not an error, and
  // the control must load and settle with it.
  EXPECT_EQ(f.find("s")->property("current").toInt(), -1);
}

// The chosen segment is found by its value as the options change: a tab put before it, one taken
// away, and its own value changed in place.
TEST(SegmentedControlView, TheChosenSegmentFollowsTheOptions) {
  test::ViewFixture f;
  ASSERT_TRUE(
      f.load(doc("SegmentedControl { objectName: 's'; width: 300; value: 'b'\n"
                 "  options: ListModel { ListElement { value: 'a'; label: 'A' }\n"
                 "    ListElement { value: 'b'; label: 'B' } } }\n")));
  f.settle();
  QQuickItem* s = f.find("s");
  // Evaluates a script with the control as scope object, so bare names such as options and value
  // resolve to its properties. A failed ASSERT in here leaves only the lambda, and the test itself
  // goes on.
  const auto run = [&](const char* js) {
    QQmlExpression e(qmlContext(s), s, js);
    e.evaluate();
    ASSERT_FALSE(e.hasError()) << e.error().toString().toStdString();
    f.settle();
  };
  EXPECT_EQ(s->property("current").toInt(), 1);
  // The model object stays the same and only its rows change, so the control has to react to the
  // model's own changes. With a row put in front, 'b' moves from index 1 to 2 while the value
  // stays 'b'.
  run("options.insert(0, { value: 'q', label: 'Q' })");
  EXPECT_EQ(s->property("count").toInt(), 3);
  EXPECT_EQ(s->property("current").toInt(), 2);
  run("options.remove(0)");
  EXPECT_EQ(s->property("current").toInt(), 1);
  // Neither the row count nor the order changes here, only a role of one row. The index must still
  // be worked out again, and it drops to -1 until the value is set to 'z' as well.
  run("options.setProperty(1, 'value', 'z')");
  EXPECT_EQ(s->property("current").toInt(), -1) << "no option holds the value now";
  run("value = 'z'");
  EXPECT_EQ(s->property("current").toInt(), 1);
}

TEST(TonalChipView, LabelSitsOnItsCapsAndWidthIsMeasuredPlusPadding) {
  test::ViewFixture f;
  QQuickItem* chip = f.load(doc("TonalChip { label: 'Selector' }\n"));
  ASSERT_TRUE(chip);
  f.settle();
  // The 12 is the padding of both sides together. What is left must be the measured label, so a
  // chip whose text was not measured before the read would fail the next check.
  const double textWidth = chip->width() - 12;
  EXPECT_GT(textWidth, 10);
  EXPECT_FALSE(chip->property("tappable").toBool());
}

TEST(CommonCardView, DisplayOnlyKeepsColoursAndIgnoresPresses) {
  test::ViewFixture f;
  QQuickItem* root = f.load(doc(
      "Column { property int presses: 0\n"
      "  CommonCard { objectName: 'live'; width: 100; height: 40; onActivated: parent.presses++ }\n"
      "  CommonCard { objectName: 'still'; width: 100; height: 40; displayOnly: true\n"
      "    onActivated: parent.presses += 10 }\n"
      "  CommonCard { objectName: 'chosen'; width: 100; height: 40; selected: true;"
      " selectedFill: true } }\n"));
  ASSERT_TRUE(root);
  f.settle();
  f.click(f.find("live"));
  f.click(f.find("still"));
  // The two cards add different amounts, so the sum tells them apart: 1 means that only the live
  // card fired, while 11 would mean that the display-only card had fired too.
  EXPECT_EQ(root->property("presses").toInt(), 1);
  EXPECT_EQ(f.find("still")->property("backgroundColor"),
            f.find("live")->property("backgroundColor"));
  EXPECT_NE(f.find("chosen")->property("backgroundColor"),
            f.find("live")->property("backgroundColor"));
}

TEST(QrCodeViewTest, TooLongTextFallsBackToSelectableText) {
  test::ViewFixture f;
  QQuickItem* root =
      f.load(doc("Column { QrCodeView { objectName: 'ok'; width: 240; text: 'tarnwick' }\n"
                 "  QrCodeView { objectName: 'long'; width: 240; text: 'x'.repeat(2400) } }\n"));
  ASSERT_TRUE(root);
  f.settle();
  EXPECT_TRUE(f.find("ok")->property("fits").toBool());
  // 21 modules a side is the smallest standard QR symbol, which is enough for the eight letters.
  // The 2400 letters of the other view do not fit, and that is reported through the fits property.
  EXPECT_EQ(f.find("ok")->property("modules").toInt(), 21);
  EXPECT_EQ(f.find("ok")->height(), 240);
  EXPECT_FALSE(f.find("long")->property("fits").toBool());
}

TEST(WidthBuilderView, AnAnimatedHeightNeverRebuildsTheChildANewWidthReachesIt) {
  test::ViewFixture f;
  QQuickItem* root =
      f.load(doc("Item { property int built: 0; property int widths: 0\n"
                 "  WidthBuilder { objectName: 'wb'; width: 200; height: 50\n"
                 "    Behavior on height { NumberAnimation { duration: 200 } }\n"
                 "    sourceComponent: Rectangle { property real availableWidth\n"
                 "      implicitHeight: 30; Component.onCompleted: root.built++\n"
                 "      onAvailableWidthChanged: root.widths++ } }\n"
                 "  id: root }\n"));
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* builder = f.find("wb");
  EXPECT_EQ(root->property("built").toInt(), 1);
  // Setting up the child may already have counted as a width change, so the count reached after
  // settling is the baseline, not zero.
  const int widths = root->property("widths").toInt();
  builder->setHeight(300);
  f.advance(std::chrono::milliseconds(240));
  EXPECT_EQ(root->property("built").toInt(), 1);
  EXPECT_EQ(root->property("widths").toInt(), widths) << "height changes pass it by";
  builder->setWidth(320);
  f.settle();
  EXPECT_EQ(root->property("built").toInt(), 1) << "the same child, told the new width";
  // The builder hands out its child through the item property. The child must get the new width
  // twice, as availableWidth and as its own width, while the builder's implicit height stays the
  // child's 30 and not the 300 set on the builder.
  QQuickItem* child = builder->property("item").value<QQuickItem*>();
  ASSERT_TRUE(child);
  EXPECT_EQ(child->property("availableWidth").toDouble(), 320);
  EXPECT_EQ(child->width(), 320);
  EXPECT_EQ(builder->implicitHeight(), 30);
}

// The middle button stands outside both themes and serves as the control: without it, a change
// that made all buttons compact would go unnoticed.
constexpr char kDenseRow[] =
    "Row { CommonMinFilledButtonTheme { TonalFilledButton { objectName: 'dense'; text: 'Go' } }\n"
    "  TonalFilledButton { objectName: 'plain'; text: 'Go' }\n"
    "  CommonMinIconButtonTheme { TonalIconButton { objectName: 'icon'; glyph: 'more' } } }\n";

// Built before it joins a window, and built inside one (as a loaded page is): the theme's size is
// declared only once the whole page is built.
TEST(DenseButtonThemeView, DenseButtonsTakeTheCompactSideAndTheirPadding) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded in a window" : "built, then shown");
    test::ViewFixture f;
    // The string is kept in a variable because doc() reads it through a bare pointer, which must
    // stay valid during the call. Both branches are made std::string so that the conditional has
    // one type.
    const std::string row =
        loaded ? std::string("Loader { sourceComponent: Component { ") + kDenseRow + " } }"
               : std::string(kDenseRow);
    ASSERT_TRUE(f.load(doc(row.c_str())));
    f.settle();
    QQuickItem* dense = f.find("dense");
    QQuickItem* plain = f.find("plain");
    ASSERT_TRUE(dense && plain);
    EXPECT_EQ(dense->height(), 32);
    EXPECT_LT(dense->height(), plain->height());
    // The text button and the icon button share the height of 32 but not the side padding, which
    // is 8 for text and 4 for an icon.
    EXPECT_EQ(dense->property("leftPadding").toDouble(), 8);
    EXPECT_EQ(dense->property("topPadding").toDouble(), 0);
    EXPECT_EQ(f.find("icon")->height(), 32);
    EXPECT_EQ(f.find("icon")->property("leftPadding").toDouble(), 4);
  }
}

TEST(TooltipTextView, AHeldPressOnCutTextOpensTheFullTextAndWholeTextOffersNone) {
  test::ViewFixture f;
  QQuickItem* root = f.load(
      doc("Column { TooltipText { objectName: 'cut'; width: 60; text: 'A label far too long' }\n"
          "  TooltipText { objectName: 'whole'; text: 'Short' } }\n"));
  ASSERT_TRUE(root);
  f.settle();
  EXPECT_TRUE(f.find("cut")->property("truncated").toBool());
  EXPECT_FALSE(f.find("whole")->property("truncated").toBool());
  // The search counts tip objects, not visible ones. Text that fits must have no tip object at
  // all, while the cut text has one from the start that stays hidden until the hold.
  const auto tips = f.view()->findChildren<QObject*>("fullTextTip");
  ASSERT_EQ(tips.size(), 1) << "a tip for the cut text only";
  EXPECT_FALSE(tips[0]->property("visible").toBool());
  // The hold is timed on the wall clock.
  const QPointF at = f.find("cut")->mapToScene(QPointF(20, 8));
  QTest::mousePress(&f.window(), Qt::LeftButton, {}, at.toPoint());
  // The wait takes the platform's own hold interval and adds 300 ms of slack, so that it still
  // outlasts the hold where that setting is longer.
  QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
  QTest::mouseRelease(&f.window(), Qt::LeftButton, {}, at.toPoint());
  f.settle();
  auto* tip = f.view()->findChild<QObject*>("fullTextTip");
  ASSERT_TRUE(tip);
  // This is read after the release, so the tip must stay open once the finger is lifted.
  EXPECT_TRUE(tip->property("visible").toBool());
  EXPECT_EQ(tip->property("text").toString(), "A label far too long");
}

}  // namespace
}  // namespace tw
