// TextsBase: what the generated QML localization singleton (Texts) stands on: the current
// catalog and the signal that every text changed when the loaded locale does.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "l10n/message_arg.h"
#include "platform/state/subscription.h"

namespace tw {
class AppLocalizations;
}

namespace tw::ui {

// Texts (generated from the catalogs' format, see tools/l10n) has one NOTIFY property per key
// without arguments and one invokable per key with arguments. QML bindings to them re-evaluate
// when the locale feed reports a newly loaded locale.
class TextsBase : public QObject {
  Q_OBJECT

 public:
  // Given the callback to run when another locale is loaded, starts the watch and returns what
  // keeps it running. The loaded locale lives in the app's state, which the toolkit does not
  // see, so the app side installs the feed (viewkit/texts_locale_feed.h) before any Texts exists.
  using LocaleFeed = std::function<state::Subscription(std::function<void()> changed)>;
  static void setLocaleFeed(LocaleFeed feed);

  explicit TextsBase(QObject* parent = nullptr);
  ~TextsBase() override;

  // The current locale's name ("fr", "zh_CN"); changes with every text.
  QString currentLocale() const;
  // Whether the current locale is written right to left (Arabic): the root mirrors the whole
  // window by it.
  bool rightToLeft() const;
  static bool rightToLeft(const QString& localeName);

 protected:
  // The current catalog; null (after a warning) before the first load, so a view reads ""
  // instead of taking the process down.
  std::shared_ptr<const AppLocalizations> catalog() const;
  // A QML value as a message argument: numbers stay numbers (for plural choice), others are text.
  static l10n::MessageArg argument(const QVariant& value);
  virtual void notifyChanged() = 0;

 private:
  state::Subscription subscription_;
};

}  // namespace tw::ui
