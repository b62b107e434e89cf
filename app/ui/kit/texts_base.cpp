#include "ui/kit/texts_base.h"

#include <QGuiApplication>
#include <QLocale>
#include <QtGlobal>
#include <cmath>

#include "ui/kit/soft_assert.h"

namespace tw::ui {
namespace {

TextSource& textSource() {
  static TextSource source;
  return source;
}

}  // namespace

void TextsBase::setSource(TextSource source) { textSource() = std::move(source); }

TextsBase::TextsBase(QObject* parent) : QObject(parent) {
  if (textSource().watch) {
    watch_ = textSource().watch([this] {
      // The standard controls and natural text alignment take the direction from the
      // application, so it changes together with the texts.
      QGuiApplication::setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
      notifyChanged();
    });
  }
  if (!watch_) {
    qWarning("Texts: no locale feed, so texts will not follow a change of language");
  }
}

// The watch ends before the object it calls back goes.
TextsBase::~TextsBase() { watch_.reset(); }

QString TextsBase::catalogText(std::string_view key, std::span<const TextArg> args) {
  const TextSource& source = textSource();
  if (!TW_SOFT_ASSERT(source.text)) return {};
  return source.text(key, args).value_or(QString());
}

QString TextsBase::currentLocale() const {
  const TextSource& source = textSource();
  return source.localeName ? source.localeName() : QString();
}

bool TextsBase::rightToLeft() const { return rightToLeft(currentLocale()); }

bool TextsBase::rightToLeft(const QString& localeName) {
  return !localeName.isEmpty() && QLocale(localeName).textDirection() == Qt::RightToLeft;
}

TextArg TextsBase::argument(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return TextArg(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // JavaScript numbers are doubles: a whole one counts as an integer for plural rules.
      if (std::abs(d) < 9.0e15 && d == std::floor(d)) return TextArg(static_cast<qint64>(d));
      return TextArg(d);
    }
    default:
      return TextArg(value.toString());
  }
}

}  // namespace tw::ui

#include "moc_texts_base.cpp"
