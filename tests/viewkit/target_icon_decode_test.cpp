// Icon pictures: sizes checked from the header before any decode, raster icons at most 192 px
// and never enlarged, SVG drawn at the icon size unless it would draw too much, anything else
// refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "viewkit/target_icon_decode.h"

namespace tw::ui {
namespace {

// Builds pictures and SVG documents in memory and checks the three steps of icon decoding: the
// size to draw at, the bounds an SVG must keep, and the decoding itself. An empty expected size
// stands for a refusal, which shows as a null image. The hostile documents are small in bytes and
// large in what they would draw, so they can only be turned down by looking at them before
// drawing.
QByteArray png(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// A BMP whose header claims `w` × `h` pixels but that carries almost none of them.
QByteArray bmpHeader(int w, int h) {
  // A BMP starts with a 14-byte file header and a 40-byte info header, 54 bytes together. The
  // fields set below are little-endian at fixed offsets; those left at zero include the
  // compression, which means plain pixels.
  QByteArray b(54, '\0');
  b[0] = 'B';
  b[1] = 'M';
  qToLittleEndian<quint32>(54 + 16, b.data() + 2);
  qToLittleEndian<quint32>(54, b.data() + 10);
  qToLittleEndian<quint32>(40, b.data() + 14);
  qToLittleEndian<qint32>(w, b.data() + 18);
  qToLittleEndian<qint32>(h, b.data() + 22);
  qToLittleEndian<quint16>(1, b.data() + 26);
  qToLittleEndian<quint16>(24, b.data() + 28);
  // Only 16 bytes of pixels follow. At 24 bits a pixel, 100000 × 100000 would need about 30 GB, so
  // the claim has to be judged from the header.
  return b + QByteArray(16, '\0');
}

TEST(TargetIconDecodeTest, DrawSizeFitsWithin192AndNeverEnlarges) {
  struct Case {
    QSize source;
    QSize drawn;
  };
  // The longer side is brought to 192 and the other follows, rounded down: 300 becomes 192, and
  // 192 × 192 / 300 = 122.88 gives 122. A side never falls below 1, as 4000 × 1 shows, and a
  // source with no width gives an empty size.
  const std::vector<Case> cases = {
      {{400, 200}, {192, 96}},  {{50, 50}, {50, 50}},  {{192, 300}, {122, 192}},
      {{192, 192}, {192, 192}}, {{4000, 1}, {192, 1}}, {{0, 10}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(iconDrawSize(c.source), c.drawn) << c.source.width() << "x" << c.source.height();
}

TEST(TargetIconDecodeTest, DecodesRasterAndSvgAndRefusesTheRest) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool svg;
    QSize size;  // empty: refused
  };
  // Raster pictures keep a small size, but an SVG is scaled up to the icon size: 24 × 12 grows
  // eight times to 192 × 96.
  const std::vector<Case> cases = {
      {"a large PNG comes out at 192", png(400, 200), false, {192, 96}},
      {"a small PNG keeps its size", png(20, 30), false, {20, 30}},
      {"a header claiming 100000 px is refused before decoding",
       bmpHeader(100000, 100000),
       false,
       {}},
      {"a header claiming 9000 × 10 is refused", bmpHeader(9000, 10), false, {}},
      {"text is no picture", "<html>not found</html>", false, {}},
      {"an SVG is drawn at the icon size",
       "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='12'/>",
       true,
       {192, 96}},
      {"broken SVG", "<svg", true, {}},
      {"nothing", QByteArray(), false, {}},
  };
  for (const auto& c : cases) {
    const QImage image = decodeIconImage(c.bytes, c.svg);
    if (c.size.isEmpty())
      EXPECT_TRUE(image.isNull()) << c.what;
    else
      EXPECT_EQ(image.size(), c.size) << c.what;
  }
}

// Ten levels of ten <use>s of the level below: 10^10 shapes from a few hundred bytes.
QByteArray useBomb(int levels, int fanOut) {
  // Level 0 is one rectangle, and each further level is a group that uses the level below fanOut
  // times. The last <use> draws the top one, so the rectangles drawn are fanOut to the power of
  // levels: 9 for two levels of three.
  QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' "
      "xmlns:xlink='http://www.w3.org/1999/xlink' width='24' height='24'><defs>"
      "<rect id='l0' width='1' height='1'/>";
  for (int level = 1; level <= levels; ++level) {
    svg += "<g id='l" + QByteArray::number(level) + "'>";
    for (int i = 0; i < fanOut; ++i)
      svg += "<use xlink:href='#l" + QByteArray::number(level - 1) + "'/>";
    svg += "</g>";
  }
  return svg + "</defs><use xlink:href='#l" + QByteArray::number(levels) + "'/></svg>";
}

QByteArray billionLaughs() {
  // Each entity holds ten references to the one before. By a9 the text is a billion copies of
  // "lol", 3 billion characters from a short document.
  QByteArray dtd = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a0 'lol'>";
  for (int i = 1; i < 10; ++i)
    dtd += "<!ENTITY a" + QByteArray::number(i) + " '" +
           QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "'>";
  return dtd +
         "]><svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
         "<text>&a9;</text></svg>";
}

// One rectangle inside depth groups. The amount drawn stays the same, so what changes is how deep
// a reader has to go.
QByteArray nested(int depth) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>" +
         QByteArray("<g>").repeated(depth) + "<rect width='4' height='4'/>" +
         QByteArray("</g>").repeated(depth) + "</svg>";
}

TEST(TargetIconDecodeTest, AnSvgThatWouldDrawTooMuchIsRefusedBeforeDrawing) {
  struct Case {
    const char* what;
    QByteArray svg;
    bool drawn;
  };
  // Left without its closing tag, so that a case can add its own content and then close it.
  const QByteArray small =
      "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><rect width='4' height='4'/>";
  // Cases are built to cross one bound at a time. 400 levels with a single <use> draw just one
  // rectangle, so depth alone refuses them. The comment padding draws nothing but takes up the
  // whole byte limit before the tags around it are counted. The repeated rectangles reach the
  // element limit by themselves, and the one already in the shared start goes past it.
  const std::vector<Case> cases = {
      {"a few <use>s draw", useBomb(2, 3), true},
      {"a <use> bomb", useBomb(10, 10), false},
      {"a chain of <use>s past any drawing's depth", useBomb(400, 1), false},
      {"entities that expand a billion times", billionLaughs(), false},
      {"a picture read from a file",
       small + "<image href='file:///etc/passwd' width='4' height='4'/></svg>", false},
      {"a picture fetched from an address",
       small + "<image href='http://127.0.0.1:9/x.png' width='4' height='4'/></svg>", false},
      {"an embedded picture draws",
       small + "<image href='data:image/png;base64,AA==' "
               "width='4' height='4'/></svg>",
       true},
      {"groups nested a little", nested(20), true},
      {"groups nested past any drawing's depth", nested(5000), false},
      {"text past an icon's size", small + "<!--" + QByteArray(kSvgMaxBytes, 'x') + "--></svg>",
       false},
      {"more elements than an icon has",
       small + QByteArray("<rect width='1' height='1'/>").repeated(kSvgMaxDrawnElements) + "</svg>",
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(svgWithinBounds(c.svg), c.drawn) << c.what;
    // The decoder must refuse what the bounds refuse. The reverse isn't checked for each row:
    // being within bounds doesn't promise that an embedded picture holds a real image.
    if (!c.drawn) EXPECT_TRUE(decodeIconImage(c.svg, true).isNull()) << c.what;
  }
  EXPECT_EQ(decodeIconImage(useBomb(2, 3), true).size(), QSize(192, 192));
}

}  // namespace
}  // namespace tw::ui
