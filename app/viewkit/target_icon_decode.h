// Decoding icon bytes: the image header is read and its size checked before any pixel is
// decoded, and raster icons come out at most 192 px on their longer side, never enlarged.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tw::ui {

constexpr int kIconMaxSide = 192;
// Larger pictures are refused from their header alone: no icon needs more.
constexpr int kIconMaxSourceSide = 8192;

// The size a source of `size` is drawn at: within kIconMaxSide, aspect kept, never enlarged.
QSize iconDrawSize(QSize size);
// A null image for bytes that are not a picture, or whose header says it is too large.
QImage decodeIconImage(const QByteArray& bytes, bool svg);

}  // namespace tw::ui
