/*
 * Turns a text into a square matrix of modules through libqrencode, or into a reason for failure,
 * and turns such a matrix into a painter path scaled to an area.
 */
#include "ui/components/qr_matrix.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tw::ui {

QrEncoding encodeQr(const QString& text) {
  QrEncoding result;
  const QByteArray data = text.toUtf8();
  if (data.isEmpty()) {
    result.error = QStringLiteral("there is no text to encode");
    return result;
  }
  // Cleared first so that the ERANGE test below can't see a value left by an earlier call.
  errno = 0;
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
  if (!code) {
    if (errno == ERANGE) {
      result.tooLong = true;
    } else {
      result.error = QString::fromLocal8Bit(std::strerror(errno));
    }
    return result;
  }
  QrMatrix m;
  m.size = code->width;
  m.dark.resize(static_cast<size_t>(m.size) * m.size);
  // The lowest bit of each byte holds the colour; the other bits describe the module's role and
  // are masked off.
  for (int i = 0; i < m.size * m.size; ++i) m.dark[i] = (code->data[i] & 1) != 0;
  result.matrix = std::move(m);
  return result;
}

bool qrFits(const QString& text) { return encodeQr(text).matrix.has_value(); }

// For 21 modules in 290 by 400 the unit is 290 / 29 = 10, and the code starts 40 in from the
// edges.
double qrModuleUnit(QSizeF size, int modules) {
  return std::min(size.width(), size.height()) / (modules + 2 * kQrQuietZone);
}

QPainterPath qrModulesPath(const QrMatrix& matrix, QSizeF size) {
  QPainterPath path;
  // Where rounding makes neighbouring squares overlap, winding fill keeps the overlap dark;
  // odd-even fill would leave it blank.
  path.setFillRule(Qt::WindingFill);
  const double u = qrModuleUnit(size, matrix.size);
  const double origin = kQrQuietZone * u;
  for (int r = 0; r < matrix.size; ++r) {
    for (int c = 0; c < matrix.size; ++c) {
      if (matrix.isDark(r, c)) path.addRect(QRectF(origin + c * u, origin + r * u, u, u));
    }
  }
  return path;
}

}  // namespace tw::ui
