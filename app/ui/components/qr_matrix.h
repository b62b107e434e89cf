// QR code matrices: a text encoded at error-correction level M in the smallest version that holds
// it, and the painting of its dark modules inside the four-module quiet zone.
#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace tw::ui {

struct QrMatrix {
  int size = 0;  // modules per side
  std::vector<bool> dark;

  bool isDark(int row, int column) const { return dark[row * size + column]; }
};

struct QrEncoding {
  std::optional<QrMatrix> matrix;
  bool tooLong = false;  // no version holds the text
  QString error;         // any other failure of the encoder
};

QrEncoding encodeQr(const QString& text);
// Whether the text can be shown as a code.
bool qrFits(const QString& text);

inline constexpr int kQrQuietZone = 4;
// The width of one module when the code and its quiet zone span the shorter side.
double qrModuleUnit(QSizeF size, int modules);
// All dark modules as squares of one path (filled once, so neighbours join without seams), with
// the code at the top left of the area.
QPainterPath qrModulesPath(const QrMatrix& matrix, QSizeF size);

}  // namespace tw::ui
