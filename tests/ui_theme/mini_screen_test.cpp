// The miniature: its unit geometry and block corners at the live preview's and the thumbnails'
// sizes, and what it paints: docked bars ignore glass, a slide at 0 and 1, page indices modulo 4;
// the cache of painted miniatures: one picture per look, repainted for any input that differs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "ui/preview/mini_screen.h"
#include "ui/preview/mini_screen_cache.h"
#include "ui/preview/mini_screen_painter.h"
#include "ui/theme/color/seeded_scheme.h"

namespace tw::ui {
namespace {

const QSizeF kLive(168, 168 * 17.0 / 9);
const QSizeF kNominal(96, 128);

TEST(MiniGeometry, BlockCornersSnapDownToTheRadiusStepsWithoutTwelve) {
  struct Case {
    double unit, extent, radius;
  };
  const Case cases[] = {
      {8.4, 5, 8},    // 14: the live preview's blocks
      {8.4, 2.9, 8},  // 8.12: its graph tiles
      {4.8, 5, 8},    // exactly 8: the nominal miniature's blocks
      {4.8, 2.9, 4},  // 4.64: its tiles
      {8.4, 1.4, 0},  // below 4: square corners
      {20, 5, 28},   {15, 5, 24}, {12.5, 5, 20}, {10, 5, 16}, {7.8, 5, 8},  // 13: no 12 step
  };
  for (const Case& k : cases)
    EXPECT_DOUBLE_EQ(miniBlockRadius(k.unit, k.extent), k.radius) << k.unit << " " << k.extent;
}

TEST(MiniGeometry, ThePageAreaInUnitsForEachBarAndSize) {
  struct Case {
    QSizeF size;
    bool floating;
    double pageUnits;
  };
  const Case cases[] = {{kLive, true, 36.28},
                        {kLive, false, 32.68},
                        {kNominal, true, 25.17},
                        {kNominal, false, 21.57}};
  for (const Case& k : cases) {
    const MiniGeometry g = miniGeometry(k.size, k.floating);
    const double area = (k.size.height() - g.pageBottom - g.margin) / g.unit;
    EXPECT_NEAR(area, k.pageUnits, 0.01);
    EXPECT_NEAR((k.size.width() - 2 * g.margin) / g.unit, 17, 1e-9);
  }
  const MiniGeometry docked = miniGeometry(kNominal, false);
  EXPECT_EQ(docked.bar, QRectF(0, 128 - 3.6 * 4.8, 96, 3.6 * 4.8));
  const MiniGeometry floating = miniGeometry(kNominal, true);
  EXPECT_EQ(floating.bar, QRectF(7.2, 128 - 7.2 - 3.2 * 4.8, 96 - 14.4, 3.2 * 4.8));
}

struct MiniPaint : ::testing::Test {
  color::Scheme scheme = color::seededColorScheme(false, 0xFF0F6B57u);

  QImage paint(MiniScreenLook look, QSizeF size = kNominal) {
    look.scheme = &scheme;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintMiniScreen(p, size, look);
    p.end();
    return image;
  }
  // The pages above a docked bar, which the destinations do not touch.
  QImage pages(MiniScreenLook look) {
    look.floating = false;
    const MiniGeometry g = miniGeometry(kNominal, false);
    return paint(look).copy(0, 0, 96, static_cast<int>(g.bar.top()) - 1);
  }
};

TEST_F(MiniPaint, ADockedBarIsTheSameWithOrWithoutGlassAndAFloatingOneDiffers) {
  MiniScreenLook docked;
  docked.floating = false;
  MiniScreenLook dockedGlass = docked;
  dockedGlass.glass = true;
  EXPECT_EQ(paint(docked), paint(dockedGlass));
  MiniScreenLook floating, floatingGlass;
  floatingGlass.glass = true;
  EXPECT_NE(paint(floating), paint(floatingGlass));
  EXPECT_NE(paint(floating), paint(docked));
}

TEST_F(MiniPaint, ASlideStartsAtTheOldPageEndsAtTheNewAndIndicesWrap) {
  auto look = [](int page, int previous, double progress, bool fade = false) {
    MiniScreenLook l;
    l.page = page;
    l.previousPage = previous;
    l.progress = progress;
    l.fade = fade;
    return l;
  };
  EXPECT_EQ(pages(look(1, 0, 0)), pages(look(0, -1, 1)));
  EXPECT_EQ(pages(look(1, 0, 1)), pages(look(1, -1, 1)));
  EXPECT_EQ(pages(look(0, 1, 1)), pages(look(0, -1, 1)));  // going left
  EXPECT_NE(pages(look(1, 0, 0.5)), pages(look(1, -1, 1)));
  EXPECT_EQ(pages(look(1, 0, 1, true)), pages(look(1, -1, 1)));
  EXPECT_NE(pages(look(1, 0, 0.5, true)), pages(look(1, -1, 1)));
  // 5 paints the proxies page.
  EXPECT_EQ(pages(look(5, -1, 1)), pages(look(1, -1, 1)));
  EXPECT_NE(pages(look(2, -1, 1)), pages(look(1, -1, 1)));
}

// The split thumbnail paints its second half through a clip: no part of the miniature may
// paint outside a clip its caller set, whatever the bar and the transition.
TEST_F(MiniPaint, NothingIsPaintedOutsideTheCallersClip) {
  struct Case {
    bool floating, glass;
    int previous;
    bool fade;
  };
  for (const Case k :
       {Case{true, false, -1, false}, Case{false, false, -1, false}, Case{true, true, -1, false},
        Case{true, false, 0, false}, Case{true, false, 0, true}}) {
    SCOPED_TRACE(testing::Message() << k.floating << k.glass << k.previous << k.fade);
    MiniScreenLook look;
    look.scheme = &scheme;
    look.floating = k.floating;
    look.glass = k.glass;
    look.page = 1;
    look.previousPage = k.previous;
    look.progress = 0.5;
    look.fade = k.fade;
    QImage image(kNominal.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setClipRect(QRectF(0, 0, 48, 128));
    paintMiniScreen(p, kNominal, look);
    p.end();
    int outside = 0, inside = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 96; ++x) (x < 48 ? inside : outside) += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 48 * 128);
  }
}

TEST_F(MiniPaint, TheCachePaintsEachLookOnceAndAnyDifferingInputAgain) {
  MiniScreenCache cache(4);
  const color::Scheme other = color::seededColorScheme(false, 0xFFFF2D55u);
  const color::Scheme dark = color::seededColorScheme(true, 0xFF0F6B57u);
  MiniScreenLook base;
  base.scheme = &scheme;
  auto picture = [&](const MiniScreenLook& look, const color::Scheme* second = nullptr,
                     QSize size = QSize(96, 128)) {
    return cache.picture(MiniScreenCache::keyOf(look, second, size, 1), size, 1,
                         [&](QPainter& p) { paintMiniScreen(p, QSizeF(size), look); });
  };
  const QImage first = picture(base);
  EXPECT_EQ(first, paint(base));
  EXPECT_EQ(picture(base), first);
  EXPECT_EQ(cache.painted(), 1);
  // Each of these differs from the base in one input: a picture of its own.
  std::vector<MiniScreenLook> looks(7, base);
  looks[0].scheme = &other;
  looks[1].floating = false;
  looks[2].glass = true;
  looks[3].page = 2;
  looks[4].previousPage = 1;
  looks[5].progress = 0.5;
  looks[6].fade = true;
  for (const MiniScreenLook& look : looks) {
    const int before = cache.painted();
    picture(look);
    EXPECT_EQ(cache.painted(), before + 1);
  }
  int before = cache.painted();
  picture(base, &dark);
  picture(base, nullptr, QSize(192, 256));
  EXPECT_EQ(cache.painted(), before + 2);
  // Four kept, the least recently used dropped: the last four hit, the base paints again.
  EXPECT_EQ(cache.size(), 4u);
  before = cache.painted();
  picture(looks[6]);
  picture(base, &dark);
  EXPECT_EQ(cache.painted(), before);
  picture(base);
  EXPECT_EQ(cache.painted(), before + 1);
  // The same colours in another scheme object hit.
  const color::Scheme copy = scheme;
  MiniScreenLook same = base;
  same.scheme = &copy;
  picture(same);
  EXPECT_EQ(cache.painted(), before + 1);
}

TEST_F(MiniPaint, TheSharedPicturesGoWithTheLastMiniature) {
  MiniScreenLook look;
  look.scheme = &scheme;
  auto first = std::make_unique<MiniScreen>();
  auto second = std::make_unique<MiniScreen>();
  MiniScreenCache& cache = MiniScreenCache::shared();
  cache.picture(MiniScreenCache::keyOf(look, nullptr, {96, 128}, 1), {96, 128}, 1,
                [&](QPainter& p) { paintMiniScreen(p, kNominal, look); });
  EXPECT_EQ(cache.size(), 1u);
  first.reset();
  EXPECT_EQ(cache.size(), 1u);
  second.reset();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace tw::ui
