/*
 * Tracks whether the desktop is dark, its text scale and whether animations are on, and signals
 * changes. The constructor starts with a guess from the environment and palette, then asks the
 * settings portal over D-Bus without waiting. Replies and later change signals meet in
 * applySetting. If the portal can't tell the colour scheme, the KDE settings file and the
 * gsettings tool are tried. A portal preference outranks those and the palette, which
 * portalScheme_ records.
 */
#include "ui/theme/desktop_appearance.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tw::ui {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");

// An unset and an empty XDG_CONFIG_HOME are treated alike: both lead to .config in the home
// directory.
QString kdeGlobalsPath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/kdeglobals");
}

// A substring test, since the variable may hold several names separated by colons.
bool onKde() {
  return qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains("KDE", Qt::CaseInsensitive);
}

// The portal wraps values in one or two variants.
QVariant unwrap(QVariant v) {
  while (v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  return v;
}
}  // namespace

DesktopAppearance::DesktopAppearance(bool useSessionBus, QObject* parent) : QObject(parent) {
  const QByteArray gtkTheme = qgetenv("GTK_THEME");
  // Assigned directly, not through setDark, as nothing can be connected to the signal yet. A
  // GTK_THEME such as Name:dark decides without asking the palette.
  dark_ = gtkTheme.endsWith(":dark") || fromPalette();
  // Installed before the early returns, so palette changes are followed even without a session
  // bus.
  if (qGuiApp) qGuiApp->installEventFilter(this);
  if (!useSessionBus) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    readDesktopSettings();
    return;
  }
  // Subscribed before the first reads, so a change made while they are under way isn't missed.
  bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QDBusMessage)));
  read(kAppearance, QStringLiteral("color-scheme"));
  read(kGnome, QStringLiteral("text-scaling-factor"));
  read(kGnome, QStringLiteral("enable-animations"));
}

// Without an application object the answer is light. A window lightness of 127 is dark, 128 is
// light.
bool DesktopAppearance::fromPalette() const {
  if (!qGuiApp) return false;
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Returns at once; the result arrives through the event loop. Group and key are captured by value
// because the callback runs after this call has ended.
void DesktopAppearance::read(const QString& group, const QString& key) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  call << group << key;
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, group, key](QDBusPendingCallWatcher* w) {
            QDBusPendingReply<QVariant> reply = *w;
            // Only a failed colour-scheme read starts the fallback. A failed text scale or
            // animation read leaves the current value alone.
            if (!reply.isError()) {
              applySetting(group, key, reply.value());
            } else if (group == kAppearance) {
              // No portal (or one without the appearance namespace): the desktop's own settings.
              readDesktopSettings();
            }
            w->deleteLater();
          });
}

// Scans INI text line by line and remembers the current section. Empty means neither key was
// found, and the caller then turns to the palette.
std::optional<bool> DesktopAppearance::darkFromKdeGlobals(const QString& text) {
  QString section;
  std::optional<bool> byName, byColour;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      section = line;
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without an equals sign and lines with nothing before it.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (section == QLatin1String("[General]") && key == QLatin1String("ColorScheme") &&
        !value.isEmpty()) {
      byName = value.contains(QLatin1String("dark"), Qt::CaseInsensitive);
    } else if (section == QLatin1String("[Colors:Window]") &&
               key == QLatin1String("BackgroundNormal")) {
      const QStringList rgb = value.split(QLatin1Char(','));
      if (rgb.size() >= 3) {
        // For 32,35,38 the lightness is (38 + 32) / 2 = 35, so the scheme is dark.
        const QColor colour(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        byColour = colour.lightness() < 128;
      }
    }
  }
  // The window colour is what the scheme draws; the name only says what it was called.
  return byColour ? byColour : byName;
}

// The tool prints the value in single quotes, which are removed first. Anything but the two
// preferences, such as default, gives no answer.
std::optional<bool> DesktopAppearance::darkFromGnomeScheme(const QString& gsettingsOutput) {
  const QString value = gsettingsOutput.trimmed().remove(QLatin1Char('\''));
  if (value == QLatin1String("prefer-dark")) return true;
  if (value == QLatin1String("prefer-light")) return false;
  return std::nullopt;
}

void DesktopAppearance::readDesktopSettings() {
  // Off KDE, a kdeglobals file that exists is still read and watched, and gsettings is asked as
  // well; its answer arrives later and replaces the file's.
  if (onKde() || QFile::exists(kdeGlobalsPath())) {
    readKdeGlobals();
    // The fallback can run more than once; this keeps a second watcher from being connected.
    if (!kdeWatcher_) {
      // KDE rewrites the file when the scheme changes: follow it as the portal's signal would.
      kdeWatcher_ = new QFileSystemWatcher(this);
      kdeWatcher_->addPath(kdeGlobalsPath());
      connect(kdeWatcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        readKdeGlobals();
        // An editor's save replaces the file, which drops it from the watch.
        if (!kdeWatcher_->files().contains(path) && QFile::exists(path)) kdeWatcher_->addPath(path);
      });
    }
    if (onKde()) return;
  }
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty()) return;
  auto* process = new QProcess(this);
  connect(process, &QProcess::finished, this,
          [this, process](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0)
              applyDesktopScheme(
                  darkFromGnomeScheme(QString::fromUtf8(process->readAllStandardOutput())));
            process->deleteLater();
          });
  // A process that fails to start never emits finished, so it is released here. Other errors are
  // left to that handler, which would otherwise release it too.
  connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) process->deleteLater();
  });
  process->start(gsettings, {QStringLiteral("get"), kGnome, QStringLiteral("color-scheme")});
}

void DesktopAppearance::readKdeGlobals() {
  QFile file(kdeGlobalsPath());
  if (!file.open(QIODevice::ReadOnly)) return;
  // Reads at most 1 MiB (1 << 20 = 1048576 bytes) of the file.
  applyDesktopScheme(darkFromKdeGlobals(QString::fromUtf8(file.read(1 << 20))));
}

void DesktopAppearance::applyDesktopScheme(std::optional<bool> dark) {
  if (portalScheme_) return;  // a portal that answers wins
  setDark(dark ? *dark : fromPalette());
}

// The signal carries group, key and value in that order; a shorter message is ignored.
void DesktopAppearance::onSettingChanged(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  if (args.size() < 3) return;
  applySetting(args[0].toString(), args[1].toString(), args[2]);
}

void DesktopAppearance::applySetting(const QString& group, const QString& key,
                                     const QVariant& raw) {
  const QVariant value = unwrap(raw);
  if (group == kAppearance && key == QLatin1String("color-scheme")) {
    // 1 prefers dark, 2 prefers light, 0 has no preference (the palette decides).
    const uint scheme = value.toUInt();
    // Stays false for 0, so palette changes and the desktop's own settings keep their say.
    portalScheme_ = scheme != 0;
    setDark(scheme == 1 || (scheme == 0 && fromPalette()));
  } else if (group == kGnome && key == QLatin1String("text-scaling-factor")) {
    const double factor = value.toDouble();
    if (factor > 0 && factor != textScale_) {
      textScale_ = factor;
      emit textScaleFactorChanged();
    }
  } else if (group == kGnome && key == QLatin1String("enable-animations")) {
    if (value.toBool() != animations_) {
      animations_ = value.toBool();
      emit animationsEnabledChanged();
    }
  }
}

// Stores before emitting, so a slot that reads the value back sees the new one; a repeated value
// emits nothing.
void DesktopAppearance::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  emit darkChanged();
}

bool DesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange && !portalScheme_) {
    setDark(fromPalette());
  }
  // The event is passed on, not consumed, so the application still handles its palette change.
  return QObject::eventFilter(watched, event);
}

}  // namespace tw::ui

#include "moc_desktop_appearance.cpp"
