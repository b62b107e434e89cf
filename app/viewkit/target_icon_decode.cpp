#include "viewkit/target_icon_decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace tw::ui {

QSize iconDrawSize(QSize size) {
  if (size.isEmpty()) return {};
  if (size.width() <= kIconMaxSide && size.height() <= kIconMaxSide) return size;
  return size.scaled(kIconMaxSide, kIconMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

namespace {

bool sourceSizeAllowed(QSize size) {
  return size.isValid() && !size.isEmpty() && size.width() <= kIconMaxSourceSide &&
         size.height() <= kIconMaxSourceSide;
}

QImage decodeSvg(const QByteArray& bytes) {
  QSvgRenderer renderer(bytes);
  if (!renderer.isValid()) return {};
  QSize natural = renderer.defaultSize();
  if (natural.isEmpty()) natural = QSize(kIconMaxSide, kIconMaxSide);
  // A vector is drawn at the largest size an icon takes, whatever it claims.
  const QSize size = natural.scaled(kIconMaxSide, kIconMaxSide, Qt::KeepAspectRatio);
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

QImage decodeIconImage(const QByteArray& bytes, bool svg) {
  if (bytes.isEmpty()) return {};
  if (svg) return decodeSvg(bytes);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(64);     // MiB, a second guard behind the header check
  const QSize size = reader.size();  // from the header only
  if (!sourceSizeAllowed(size)) return {};
  const QSize draw = iconDrawSize(size);
  if (draw != size) reader.setScaledSize(draw);
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.size() != draw)
    image = image.scaled(draw, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace tw::ui
