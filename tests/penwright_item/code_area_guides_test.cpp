// Indent guides: the native indentation blocks joined by a guide for every fold the native pass
// does not report (bracket blocks whose lines are not indented), as a table over the line
// rules, and drawn in the area, also when the fold's header lies far above the view.
#include <QDir>

#include "code_area_fixture.h"
#include "penwright/code_area/code_area_overlays.h"

namespace tw::penwright {
namespace {

TEST(GuideSpans, NativeBlocksThenFoldsTheyMiss) {
  struct Case {
    const char* name;
    QStringList lines;
    std::vector<GuideSpan> native;
    std::vector<std::pair<int, int>> folds;
    int first;
    std::vector<GuideSpan> expected;
  } cases[] = {
      {"a native block as it comes", {"a:", "  b", "  c", "d"}, {{0, 3, 2}}, {}, 0, {{0, 3, 2}}},
      {"a fold whose header has a native guide adds none",
       {"a:", "  b", "  c", "d"},
       {{0, 3, 2}},
       {{0, 2}},
       0,
       {{0, 3, 2}}},
      {"an unindented bracket block stops above its closing line",
       {"a: {", "b: 1", "c: 2", "}"},
       {},
       {{0, 3}},
       0,
       {{0, 3, 0}}},
      {"the header's indentation places it, tabs to the tab stop",
       {"\tx: [", "\t1", "\t]"},
       {},
       {{0, 2}},
       0,
       {{0, 2, 4}}},
      {"a short fold still reaches two lines on", {"k: {", "}"}, {}, {{0, 1}}, 0, {{0, 2, 0}}},
      {"native first, then folds in line order",
       {"a: (", "b", ")", "c:", "  d", "e: {", "f", "}"},
       {{3, 5, 2}},
       {{0, 2}, {3, 4}, {5, 7}},
       0,
       {{3, 5, 2}, {0, 2, 0}, {5, 7, 0}}},
      {"a fold ending above the view is dropped, one reaching into it kept",
       {"a: {", "b", "c: {", "d", "e", "}", "}"},
       {},
       {{0, 6}, {2, 3}},
       5,
       {{0, 6, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lineText = [&](int line) { return c.lines.value(line); };
    EXPECT_EQ(guideSpans(c.native, c.folds, c.first, 4, lineText), c.expected);
  }
}

class CodeAreaGuidesTest : public test::CodeAreaTest {
 public:
  double lh() { return area->layoutForTests()->lineHeight(); }
  // The guides drawn in the text column as {top, bottom} in rows of the view.
  std::vector<std::pair<double, double>> guideRows() {
    std::vector<std::pair<double, double>> out;
    for (const auto& g : area->overlays().guides)
      out.emplace_back((g.rect.top() - area->topPadding() + area->contentY()) / lh(),
                       (g.rect.bottom() - area->topPadding() + area->contentY()) / lh());
    return out;
  }
};

TEST_F(CodeAreaGuidesTest, AnUnindentedBracketBlockGetsItsGuideFromItsFold) {
  open(QStringLiteral("a: {\nb: 1\nc: 2\n}\nz: 1"));
  frame();
  const auto rows = guideRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0].first, 1, 0.01);
  EXPECT_NEAR(rows[0].second, 3, 0.01);
  // The caret's block draws its guide at full strength: ink where the empty rows below
  // have none, kept as a review shot.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  const QImage image = window.grabWindow();
  const QString dir = QStringLiteral(TW_BIN_DIR "/../screenshots/CodeAreaGuides");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/bracket-block.png"));
  const QRectF guide = area->mapRectToScene(area->overlays().guides[0].rect);
  const QPoint mid(static_cast<int>(guide.left()), static_cast<int>(guide.center().y()));
  const QPoint blank(mid.x(), static_cast<int>(area->mapToScene({0, 6.5 * lh()}).y()));
  EXPECT_NE(image.pixelColor(mid), image.pixelColor(blank));
  // Folded, its lines are gone and so is the guide.
  ASSERT_TRUE(area->foldsForTests()->toggle(0));
  frame();
  EXPECT_TRUE(area->overlays().guides.empty());
}

TEST_F(CodeAreaGuidesTest, AnIndentedBlockDrawsOneGuideThoughItAlsoFolds) {
  open(QStringLiteral("a:\n  b: 1\n  c: 2\nd: 3"));
  frame();
  EXPECT_EQ(guideRows().size(), 1u);
}

TEST_F(CodeAreaGuidesTest, AFoldHeaderFarAboveTheViewStillDrawsItsGuide) {
  QString text = QStringLiteral("a: {\n");
  for (int i = 0; i < 300; ++i) text += QStringLiteral("x%1: 1\n").arg(i);
  text += QStringLiteral("}");
  open(text);
  frame();  // the gutter asks line 0 for its fold while it is in view
  area->setContentY(200 * lh());
  frame();
  const auto rows = guideRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0].first, 200, 0.01);  // clamped to the view's top
}

}  // namespace
}  // namespace tw::penwright
