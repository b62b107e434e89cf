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
// An SVG icon past either bound is refused before it is drawn: its text, and the elements and
// path segments it draws once every <use> is expanded (a <use> of a group of <use>s
// multiplies). Drawing that much takes about a second; no icon draws a tenth of it.
constexpr int kSvgMaxBytes = 1 << 20;
constexpr long kSvgMaxDrawnElements = 5000;

// Whether an SVG text stays within those bounds, declares no entities (billion laughs) and
// links no picture but an embedded one.
bool svgWithinBounds(const QByteArray& bytes);

// The size a source of `size` is drawn at: within kIconMaxSide, aspect kept, never enlarged.
QSize iconDrawSize(QSize size);
// A null image for bytes that are not a picture, or whose header says it is too large.
QImage decodeIconImage(const QByteArray& bytes, bool svg);

}  // namespace tw::ui
