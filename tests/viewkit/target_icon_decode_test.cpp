// Icon pictures: sizes checked from the header before any decode, raster icons at most 192 px
// and never enlarged, SVG drawn at the icon size, anything else refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "viewkit/target_icon_decode.h"

namespace tw::ui {
namespace {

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
  return b + QByteArray(16, '\0');
}

TEST(TargetIconDecodeTest, DrawSizeFitsWithin192AndNeverEnlarges) {
  struct Case {
    QSize source;
    QSize drawn;
  };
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

}  // namespace
}  // namespace tw::ui
