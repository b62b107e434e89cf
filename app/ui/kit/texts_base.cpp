#include "ui/kit/texts_base.h"

#include <QGuiApplication>
#include <QLocale>
#include <QtGlobal>
#include <cmath>

#include "l10n/app_localizations.h"

namespace tw::ui {
namespace {

TextsBase::LocaleFeed& localeFeed() {
  static TextsBase::LocaleFeed feed;
  return feed;
}

}  // namespace

void TextsBase::setLocaleFeed(LocaleFeed feed) { localeFeed() = std::move(feed); }

TextsBase::TextsBase(QObject* parent) : QObject(parent) {
  if (localeFeed()) {
    subscription_ = localeFeed()([this] {
      // The standard controls and natural text alignment take the direction from the
      // application, so it changes together with the texts.
      QGuiApplication::setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
      notifyChanged();
    });
  }
  if (!subscription_.isActive()) {
    qWarning("Texts: no locale feed, so texts will not follow a change of language");
  }
}

TextsBase::~TextsBase() = default;

QString TextsBase::currentLocale() const {
  return QString::fromStdString(l10n::AppLocalizationsBase::localeName());
}

bool TextsBase::rightToLeft() const { return rightToLeft(currentLocale()); }

bool TextsBase::rightToLeft(const QString& localeName) {
  return !localeName.isEmpty() && QLocale(localeName).textDirection() == Qt::RightToLeft;
}

std::shared_ptr<const AppLocalizations> TextsBase::catalog() const {
  try {
    return currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    qWarning("Texts: a text was read before the catalogs were loaded");
    return nullptr;
  }
}

l10n::MessageArg TextsBase::argument(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return l10n::MessageArg(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // JavaScript numbers are doubles: a whole one counts as an integer for plural rules.
      if (std::abs(d) < 9.0e15 && d == std::floor(d))
        return l10n::MessageArg(static_cast<qint64>(d));
      return l10n::MessageArg(d);
    }
    default:
      return l10n::MessageArg(value.toString());
  }
}

}  // namespace tw::ui
