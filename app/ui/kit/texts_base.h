// TextsBase: what the generated QML localization singleton (Texts) stands on: the texts of the
// current language and the signal that every text changed when another locale is loaded.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace tw::ui {

// One argument of a text: numbers stay numbers, so the catalog can choose a plural form.
using TextArg = std::variant<qint64, double, QString>;

// The catalogs, the loaded locale and its changes live on the app side, which the toolkit does
// not see: the app installs them (viewkit/texts_locale_feed.h) before any Texts exists.
struct TextSource {
  // The text of a catalog key in the current language; none for an unknown key, a wrong number
  // of arguments, or before the catalogs are loaded.
  std::function<std::optional<QString>(std::string_view key, std::span<const TextArg> args)> text;
  // The current locale's name ("fr", "zh_CN").
  std::function<QString()> localeName;
  // Given the callback to run when another locale is loaded, starts the watch and returns what
  // keeps it running (null when it could not start); dropping it ends the watch.
  std::function<std::shared_ptr<void>(std::function<void()> changed)> watch;
};

// Texts (generated from the catalogs' format, see tools/l10n) has one NOTIFY property per key
// without arguments and one invokable per key with arguments. QML bindings to them re-evaluate
// when the source reports a newly loaded locale.
class TextsBase : public QObject {
  Q_OBJECT

 public:
  static void setSource(TextSource source);

  explicit TextsBase(QObject* parent = nullptr);
  ~TextsBase() override;

  // The text of a key for the toolkit's own C++ ("" after a warning when none is installed or
  // the key has no text).
  static QString catalogText(std::string_view key, std::span<const TextArg> args = {});

  // The current locale's name; changes with every text.
  QString currentLocale() const;
  // Whether the current locale is written right to left (Arabic): the root mirrors the whole
  // window by it.
  bool rightToLeft() const;
  static bool rightToLeft(const QString& localeName);

 protected:
  // A QML value as a text argument: numbers stay numbers (for plural choice), others are text.
  static TextArg argument(const QVariant& value);
  virtual void notifyChanged() = 0;

 private:
  std::shared_ptr<void> watch_;
};

}  // namespace tw::ui
