#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/components/qr_matrix.h"

namespace tw::ui {
namespace {

TEST(QrCodeTest, ShortTextIsVersionOneAndTooLongTextDoesNotFit) {
  const QrEncoding small = encodeQr("tarnwick");
  ASSERT_TRUE(small.matrix);
  EXPECT_EQ(small.matrix->size, 21);
  EXPECT_TRUE(qrFits("https://example.org/invite/ABCDEF"));
  // Version 40 at level M holds 2331 bytes.
  const QrEncoding big = encodeQr(QString(2400, u'x'));
  EXPECT_FALSE(big.matrix);
  EXPECT_TRUE(big.tooLong);
  EXPECT_FALSE(qrFits(QString(2400, u'x')));
  EXPECT_TRUE(qrFits(QString(2000, u'x')));
}

TEST(QrCodeTest, ModulesSitInsideTheQuietZoneAtTheTopLeftAndJoinWithoutSeams) {
  const QrMatrix m = *encodeQr("tarnwick").matrix;
  const QSizeF area(240, 300);
  const double u = qrModuleUnit(area, m.size);
  EXPECT_DOUBLE_EQ(u, 240.0 / 29);
  EXPECT_DOUBLE_EQ(qrModuleUnit(QSizeF(290, 290), 21), 10);
  const QRectF bounds = qrModulesPath(m, area).boundingRect();
  EXPECT_NEAR(bounds.left(), 4 * u, 1e-9);  // the finder pattern starts the code
  EXPECT_NEAR(bounds.top(), 4 * u, 1e-9);
  EXPECT_NEAR(bounds.bottom(), 25 * u, 1e-9);

  QImage image(area.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(qrModulesPath(m, area), Qt::black);
  p.end();
  for (int y = 241; y < 300; ++y) ASSERT_EQ(qAlpha(image.pixel(120, y)), 0) << y;
  // The finder's top row: seven dark modules in a row, no seam at their joins.
  const int row = static_cast<int>(4 * u + u / 2);
  for (int c = 1; c < 7; ++c) {
    const int x = static_cast<int>(4 * u + c * u);  // a join between modules c-1 and c
    EXPECT_EQ(qAlpha(image.pixel(x, row)), 255) << c;
  }
}

}  // namespace
}  // namespace tw::ui
