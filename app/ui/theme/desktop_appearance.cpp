#include "ui/theme/desktop_appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace tw::ui {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");

// The portal wraps values in one or two variants.
QVariant unwrap(QVariant v) {
  while (v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  return v;
}
}  // namespace

DesktopAppearance::DesktopAppearance(bool useSessionBus, QObject* parent) : QObject(parent) {
  const QByteArray gtkTheme = qgetenv("GTK_THEME");
  dark_ = gtkTheme.endsWith(":dark") || fromPalette();
  if (qGuiApp) qGuiApp->installEventFilter(this);
  if (!useSessionBus) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QDBusMessage)));
  read(kAppearance, QStringLiteral("color-scheme"));
  read(kGnome, QStringLiteral("text-scaling-factor"));
  read(kGnome, QStringLiteral("enable-animations"));
}

bool DesktopAppearance::fromPalette() const {
  if (!qGuiApp) return false;
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void DesktopAppearance::read(const QString& group, const QString& key) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  call << group << key;
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, group, key](QDBusPendingCallWatcher* w) {
            QDBusPendingReply<QVariant> reply = *w;
            if (!reply.isError()) applySetting(group, key, reply.value());
            w->deleteLater();
          });
}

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

void DesktopAppearance::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  emit darkChanged();
}

bool DesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange && !portalScheme_) {
    setDark(fromPalette());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tw::ui
