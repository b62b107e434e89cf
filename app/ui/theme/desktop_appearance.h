// DesktopAppearance: the desktop's colour-scheme preference, text scaling and animation
// setting, read from the settings portal and followed live; where no portal answers, KDE's
// kdeglobals (followed live) or GNOME's gsettings, and last the palette.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <optional>

class QFileSystemWatcher;

namespace tw::ui {

class DesktopAppearance : public QObject {
  Q_OBJECT

 public:
  // `useSessionBus` false: only the palette and environment (tests, no desktop).
  explicit DesktopAppearance(bool useSessionBus = true, QObject* parent = nullptr);

  bool isDark() const { return dark_; }
  double textScaleFactor() const { return textScale_; }
  bool animationsEnabled() const { return animations_; }

  // What the portal reported, exposed for tests of the mapping.
  void applySetting(const QString& group, const QString& key, const QVariant& value);

  // The desktop's own settings, read where no portal answers: dark, light, or no preference.
  static std::optional<bool> darkFromKdeGlobals(const QString& text);
  static std::optional<bool> darkFromGnomeScheme(const QString& gsettingsOutput);

 signals:
  void darkChanged();
  void textScaleFactorChanged();
  void animationsEnabledChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  // The portal's SettingChanged (group, key, value), taken as the whole message: the session bus
  // would not match it to a slot of the three typed arguments, so no change was ever heard.
  void onSettingChanged(const QDBusMessage& message);

 private:
  void read(const QString& group, const QString& key);
  void readDesktopSettings();
  void readKdeGlobals();
  void applyDesktopScheme(std::optional<bool> dark);
  void setDark(bool dark);
  bool fromPalette() const;

  bool dark_ = false;
  bool portalScheme_ = false;  // the portal answered; the palette no longer decides
  double textScale_ = 1.0;
  bool animations_ = true;
  QFileSystemWatcher* kdeWatcher_ = nullptr;
};

}  // namespace tw::ui
