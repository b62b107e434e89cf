#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "linux/runner/desktop_identity.h"

namespace tw::host {
namespace {

BundledIconFile pngOf(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QString size = QString::number(side);
  return {size + QStringLiteral("x") + size + QStringLiteral("/apps/tarnwick.png"), bytes};
}

std::vector<int> sidesOf(const QList<QImage>& images) {
  std::vector<int> sides;
  for (const QImage& image : images) sides.push_back(image.width());
  std::sort(sides.begin(), sides.end());
  return sides;
}

// The window holds its icon for the whole run: it keeps the sizes a desktop draws a window's
// icon at, while the theme, which docks and switchers read by name, gets every size.
TEST(DesktopIdentity, TheWindowIconKeepsTheSmallSizesAndTheThemeGetsEverySize) {
  std::vector<BundledIconFile> files{pngOf(16), pngOf(48), pngOf(128), pngOf(256), pngOf(512)};
  files.push_back({QStringLiteral("32x32/apps/tarnwick.png"), QByteArray("not a png")});
  EXPECT_EQ(sidesOf(decodeIcons(files)), (std::vector<int>{16, 48, 128}));

  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  installThemeIcons(files, home.path());
  for (const BundledIconFile& file : files) {
    QFile installed(home.path() + QStringLiteral("/icons/hicolor/") + file.relative);
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << file.relative.toStdString();
    EXPECT_EQ(installed.readAll(), file.bytes) << file.relative.toStdString();
  }
}

}  // namespace
}  // namespace tw::host
