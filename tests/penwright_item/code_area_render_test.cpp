// The text area as the editor page hosts it (in a clipping flickable that carries the scroll,
// under a bar that can open above it), rendered by the scene graph and read back as pixels:
// a find match's highlight must cover its own text's rows after the area moved down under an
// opening bar and after scrolling, and a folded block must leave no pixel of its lines.
#include <QDir>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "code_area_fixture.h"
#include "penwright/find/find_controller.h"

namespace tw::penwright {
namespace {

// Like the page: a bar above the flickable; the area stays over the viewport and scrolls its
// own text; the top padding drops when the bar opens.
const char* const kScene = R"(
import QtQuick
import Penwright.Test
Item {
  width: 640; height: 480
  property real barHeight: 0
  property real pad: 56
  Rectangle { id: bar; anchors.top: parent.top; width: parent.width; height: barHeight; color: "#dddddd" }
  Flickable {
    id: flick
    objectName: "flick"
    anchors.top: bar.bottom; anchors.left: parent.left; anchors.right: parent.right
    anchors.bottom: parent.bottom
    clip: true
    contentWidth: area.contentWidth
    contentHeight: area.contentHeight
    boundsBehavior: Flickable.StopAtBounds
    CodeArea {
      id: area
      objectName: "area"
      x: flick.contentX; y: flick.contentY
      width: flick.width; height: flick.height
      contentX: flick.contentX; contentY: flick.contentY
      topPadding: pad
      textColor: "black"; backgroundColor: "white"
      onScrollRequested: (x, y) => { flick.contentX = x; flick.contentY = y }
    }
  }
}
)";

constexpr int kNeedleColumn = 30;

class CodeAreaRenderTest : public test::NativeTest {
 public:
  CodeAreaRenderTest() {
    static const bool registered = [] {
      qmlRegisterType<CodeArea>("Penwright.Test", 1, 0, "CodeArea");
      return true;
    }();
    (void)registered;
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) throw std::runtime_error(component.errorString().toStdString());
    root->setParentItem(window.contentItem());
    window.resize(640, 480);
    area = root->findChild<CodeArea*>(QStringLiteral("area"));
    flick = root->findChild<QQuickItem*>(QStringLiteral("flick"));
    window.show();
  }
  ~CodeAreaRenderTest() override {
    if (find) find->dispose();
    root.reset();
    scheduler.runUntilIdle();
  }

  // Short lines, and on `needles` a word far right of them, so the word's columns hold no other
  // line's glyphs.
  void open(int lines, const std::vector<int>& needles) {
    QStringList text;
    for (int i = 0; i < lines; ++i) {
      QString l = QStringLiteral("k%1: v").arg(i % 10);
      if (std::find(needles.begin(), needles.end(), i) != needles.end())
        l += QString(kNeedleColumn - l.size(), QLatin1Char(' ')) + QStringLiteral("NEEDLE");
      text << l;
    }
    auto doc = await(PenwrightDocument::fromText(text.join('\n')));
    handle.controller().load(*doc);
    doc->dispose();
    area->setController(&handle);
    find = std::make_unique<FindController>(handle.controller());
    area->setFindController(find.get());
    render();
  }
  void startFind() {
    find->setActive(true);
    find->find(QStringLiteral("NEEDLE"), false);
  }
  QImage render() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return window.grabWindow();
  }

  struct Rows {
    int top = -1, bottom = -1;  // inclusive; -1: none
  };
  // Rows of the window whose pixels inside the needle's columns match the test.
  template <class Test>
  Rows rowsWhere(const QImage& image, Test test) {
    const QFontMetricsF metrics(area->layoutForTests()->font());
    const double before = metrics.horizontalAdvance(QString(kNeedleColumn, QLatin1Char('k')));
    const double word = metrics.horizontalAdvance(QStringLiteral("NEEDLE"));
    const QPointF left =
        area->mapToScene(QPointF(area->gutterWidth() - area->contentX() + before + 2, 0));
    const int x0 = static_cast<int>(left.x()), x1 = x0 + static_cast<int>(word - 4);
    Rows out;
    for (int y = 0; y < image.height(); ++y) {
      int hits = 0;
      for (int x = x0; x < x1; ++x) hits += test(image.pixelColor(x, y)) ? 1 : 0;
      if (hits == 0) continue;
      if (out.top < 0) out.top = y;
      out.bottom = y;
    }
    return out;
  }
  static bool isHighlight(const QColor& c) {
    return c.blue() > 200 && c.red() < 160 && c.green() > 140;  // either match colour on white
  }
  static bool isSelection(const QColor& c) {
    return c.blue() > 200 && c.red() > 120 && c.red() < 200;  // the default selection on white
  }
  static bool isGlyph(const QColor& c) { return c.lightness() < 100; }

  // The highlight is one band of a line's height that holds every row the word's glyphs touch.
  void expectHighlightOnItsText(const char* when, bool (*fill)(const QColor&) = isHighlight) {
    SCOPED_TRACE(when);
    const QImage image = render();
    const Rows glyphs = rowsWhere(image, isGlyph);
    const Rows band = rowsWhere(image, fill);
    ASSERT_GE(glyphs.top, 0) << "no glyphs of the word on screen";
    ASSERT_GE(band.top, 0) << "no highlight on screen";
    const double lh = area->layoutForTests()->lineHeight();
    EXPECT_NEAR(band.bottom - band.top + 1, lh, 2.0);
    EXPECT_LE(band.top, glyphs.top);
    EXPECT_GE(band.bottom, glyphs.bottom);
  }

  // Made before the engine and window, which need it when this suite runs alone.
  QGuiApplication& app = test::guiApp();
  QQmlEngine engine;
  QQuickWindow window;
  ControllerHandle handle;
  std::unique_ptr<FindController> find;
  std::unique_ptr<QQuickItem> root;
  CodeArea* area = nullptr;
  QQuickItem* flick = nullptr;
};

// The matches appear only once the bar has moved the area down (as on the page: Ctrl+F opens
// the bar, then the query finds), so their nodes are new under a moved item.
TEST_F(CodeAreaRenderTest, FindHighlightsCoverTheirTextAfterTheAreaMovesAndScrolls) {
  open(300, {6, 120});
  root->setProperty("barHeight", 60);
  root->setProperty("pad", 8);
  render();
  startFind();
  ASSERT_EQ(find->matchCount(), 2);
  expectHighlightOnItsText("after the bar opened");
  // Scrolled so the second match shows.
  flick->setProperty("contentY", area->layoutForTests()->lineTop(110));
  expectHighlightOnItsText("after scrolling");
  root->setProperty("barHeight", 0);
  root->setProperty("pad", 56);
  expectHighlightOnItsText("after the bar closed");
  // A selection made after all that is filled on its text too.
  find->setActive(false);
  const int at = handle.controller().getLineStartOffset(120) + kNeedleColumn;
  handle.controller().setSelection({at, at + 6, false});
  expectHighlightOnItsText("selected", isSelection);
}

TEST_F(CodeAreaRenderTest, AFoldedBlockLeavesNoPixelOfItsLines) {
  // The needle is on a line inside the block: folded, neither it nor its highlight is painted.
  open(1, {});
  QString text = QStringLiteral("block:\n  a: 1\n  b: 2") +
                 QString(kNeedleColumn - 6, QLatin1Char(' ')) + QStringLiteral("NEEDLE\nend: 1");
  auto doc = await(PenwrightDocument::fromText(text));
  handle.controller().load(*doc);
  doc->dispose();
  startFind();
  expectHighlightOnItsText("unfolded");
  ASSERT_TRUE(area->toggleFoldAt(0));
  const QImage image = render();
  EXPECT_LT(rowsWhere(image, isGlyph).top, 0);
  EXPECT_LT(rowsWhere(image, isHighlight).top, 0);
}

// Review shots of a folded YAML document, light and dark, saved under the build's screenshots:
// each foldable header carries its icon in the gutter's right strip, open or folded, and a folded
// header its " ..." and tint.
TEST_F(CodeAreaRenderTest, FoldedReviewShots) {
  open(1, {});
  auto doc = await(PenwrightDocument::fromText(QStringLiteral(
      "mixed-port: 7890\nproxies:\n  - name: a\n    type: ss\n    server: a.example.org\n"
      "  - name: b\n    type: ss\n    server: b.example.org\nproxy-groups:\n  - name: auto\n"
      "    proxies: [a, b]\n    type: url-test\nrules:\n  - MATCH,auto\ndns: {\n  enable: true\n"
      "}\nmode: rule")));
  handle.controller().load(*doc);
  doc->dispose();
  area->setLanguage(QStringLiteral("yaml"));
  ASSERT_TRUE(area->toggleFoldAt(8));
  ASSERT_TRUE(area->toggleFoldAt(14));
  const QString dir = QStringLiteral(TW_BIN_DIR "/../screenshots/CodeAreaRender");
  QDir().mkpath(dir);
  for (const bool dark : {false, true}) {
    area->setProperty("textColor", dark ? QColor(0xe6, 0xe1, 0xe5) : QColor(0x1c, 0x1b, 0x1f));
    area->setProperty("backgroundColor",
                      dark ? QColor(0x1c, 0x1b, 0x1f) : QColor(0xff, 0xfb, 0xfe));
    const QImage image = render();
    EXPECT_TRUE(image.save(dir + (dark ? "/folded-dark.png" : "/folded-light.png")));
    // Every header's icon leaves ink in its box; a hidden line has none.
    for (const int line : {1, 8, 12, 14}) {
      const QRect box = area->mapRectToScene(area->foldIconRect(line)).toAlignedRect();
      ASSERT_FALSE(box.isEmpty()) << "line " << line;
      int ink = 0;
      const QColor bg = image.pixelColor(box.topLeft());
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ink += image.pixelColor(x, y) != bg;
      EXPECT_GT(ink, 4) << "line " << line;
    }
    EXPECT_TRUE(area->isLineHidden(10));
    EXPECT_TRUE(area->foldIconRect(10).isEmpty());
  }
}

}  // namespace
}  // namespace tw::penwright
