// WordWidths: the width of a label's widest word, so a wrapping button is never narrower than a
// word and no word is broken.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw::views {

class WordWidths : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit WordWidths(QObject* parent = nullptr) : QObject(parent) {}

  // The advance of the widest run between white space in `font`, rounded up, plus one pixel
  // against rounding in the text layout; 1 for an empty text.
  Q_INVOKABLE static double widestWord(const QFont& font, const QString& text);
};

}  // namespace tw::views
