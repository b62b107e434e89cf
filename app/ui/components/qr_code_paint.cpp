/*
 * Encodes the text when it is set and keeps the matrix, so that paint() only scales and fills it
 * for the current size.
 */
#include "ui/components/qr_code_paint.h"

#include <QDebug>
#include <QPainter>

namespace tw::ui {

QrCodePaint::QrCodePaint(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void QrCodePaint::setText(const QString& text) {
  // Setting the same text again retries the encoding if the last attempt left no matrix.
  if (text == text_ && (matrix_ || text.isEmpty())) return;
  text_ = text;
  QrEncoding encoding = encodeQr(text);
  // Empty and too long texts are expected cases and show only through fits.
  if (!encoding.matrix && !encoding.tooLong && !text.isEmpty())
    qWarning("the QR code could not be made: %s", qPrintable(encoding.error));
  matrix_ = std::move(encoding.matrix);
  emit codeChanged();
  update();
}

void QrCodePaint::paint(QPainter* painter) {
  if (!matrix_) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(qrModulesPath(*matrix_, size()), Qt::black);
}

}  // namespace tw::ui

#include "moc_qr_code_paint.cpp"
