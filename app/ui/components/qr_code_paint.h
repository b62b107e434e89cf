// QrCodePaint: the dark modules of a text's QR code in black (no background), sized by the
// shorter side; `fits` says whether the text could be encoded at all.
#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ui/components/qr_matrix.h"

namespace tw::ui {

class QrCodePaint : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY codeChanged FINAL)
  Q_PROPERTY(bool fits READ fits NOTIFY codeChanged FINAL)
  Q_PROPERTY(int modules READ modules NOTIFY codeChanged FINAL)

 public:
  explicit QrCodePaint(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  bool fits() const { return matrix_.has_value(); }
  int modules() const { return matrix_ ? matrix_->size : 0; }

  void paint(QPainter* painter) override;

 signals:
  void codeChanged();

 private:
  QString text_;
  std::optional<QrMatrix> matrix_;
};

}  // namespace tw::ui
