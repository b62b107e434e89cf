// ColorSchemeObject: one colour scheme for QML: every role and the colour extensions, read-only.
#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "ui/theme/color/scheme.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {

// Wraps one Scheme so that QML can read its colours as properties. Role getters go through role(),
// which applies the scheme's fallback and converts to QColor; the extension getters pass the whole
// scheme to free functions. The properties are CONSTANT and have no notify signal, so bindings
// don't follow a change: a new scheme needs a new object. QML can't create one itself and gets it
// from C++. The invokable methods take arguments, and some of them work on the colour passed in
// without looking at the scheme.
class ColorSchemeObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ColorScheme)
  QML_UNCREATABLE("Colour schemes come from the theme")
  Q_PROPERTY(bool dark READ dark CONSTANT FINAL)
  Q_PROPERTY(QColor surface READ surface CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceDim READ surfaceDim CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceBright READ surfaceBright CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT FINAL)
  Q_PROPERTY(QColor onSurface READ onSurface CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT FINAL)
  Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT FINAL)
  Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT FINAL)
  Q_PROPERTY(QColor onInverseSurface READ onInverseSurface CONSTANT FINAL)
  Q_PROPERTY(QColor outline READ outline CONSTANT FINAL)
  Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT FINAL)
  Q_PROPERTY(QColor shadow READ shadow CONSTANT FINAL)
  Q_PROPERTY(QColor scrim READ scrim CONSTANT FINAL)
  Q_PROPERTY(QColor surfaceTint READ surfaceTint CONSTANT FINAL)
  Q_PROPERTY(QColor primary READ primary CONSTANT FINAL)
  Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT FINAL)
  Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT FINAL)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT FINAL)
  Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT FINAL)
  Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor tertiary READ tertiary CONSTANT FINAL)
  Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT FINAL)
  Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT FINAL)
  Q_PROPERTY(QColor error READ error CONSTANT FINAL)
  Q_PROPERTY(QColor onError READ onError CONSTANT FINAL)
  Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT FINAL)
  Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT FINAL)
  Q_PROPERTY(QColor primaryFixed READ primaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim CONSTANT FINAL)
  Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant CONSTANT FINAL)
  Q_PROPERTY(QColor secondaryFixed READ secondaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim CONSTANT FINAL)
  Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant CONSTANT FINAL)
  Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim CONSTANT FINAL)
  Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed CONSTANT FINAL)
  Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant CONSTANT FINAL)
  Q_PROPERTY(QColor success READ success CONSTANT FINAL)
  Q_PROPERTY(QColor warning READ warning CONSTANT FINAL)
  Q_PROPERTY(QColor warningContainer READ warningContainer CONSTANT FINAL)
  Q_PROPERTY(QColor onWarningContainer READ onWarningContainer CONSTANT FINAL)
  Q_PROPERTY(QColor destructive READ destructive CONSTANT FINAL)
  Q_PROPERTY(QColor modalScrim READ modalScrim CONSTANT FINAL)
  Q_PROPERTY(QColor alertScrim READ alertScrim CONSTANT FINAL)
  Q_PROPERTY(QColor chromeSurface READ chromeSurface CONSTANT FINAL)

 public:
  // Takes the scheme by value, so later edits to the caller's copy don't reach this object. With a
  // parent, the object is deleted along with it.
  explicit ColorSchemeObject(color::Scheme scheme, QObject* parent = nullptr)
      : QObject(parent), scheme_(std::move(scheme)) {}
  // For C++ callers that need the raw optionals: the getters below hide whether a role was set.
  // The reference is valid only as long as this object.
  const color::Scheme& scheme() const { return scheme_; }
  bool dark() const { return scheme_.dark; }

  // The colour other unset roles end up with; when it is unset itself, the result is opaque black.
  QColor surface() const { return role(color::Role::surface); }
  // After toPureBlack on a dark scheme, this, surface and surfaceContainerLowest are the same
  // black, so they can't be used to set areas apart there.
  QColor surfaceDim() const { return role(color::Role::surfaceDim); }
  QColor surfaceBright() const { return role(color::Role::surfaceBright); }
  QColor surfaceContainerLowest() const { return role(color::Role::surfaceContainerLowest); }
  // From here up to surfaceContainerHighest, toPureBlack shifts the tones on a dark scheme instead
  // of blackening them, so these levels are the ones to layer with.
  QColor surfaceContainerLow() const { return role(color::Role::surfaceContainerLow); }
  QColor surfaceContainer() const { return role(color::Role::surfaceContainer); }
  QColor surfaceContainerHigh() const { return role(color::Role::surfaceContainerHigh); }
  QColor surfaceContainerHighest() const { return role(color::Role::surfaceContainerHighest); }
  // If unset, this comes out as the surface colour itself and text on surface would vanish, so a
  // scheme put together by hand has to set it. seededColorScheme does.
  QColor onSurface() const { return role(color::Role::onSurface); }
  // Has its own fallback because seededColorScheme leaves this role unset: the value is then
  // surfaceContainerHighest, and surface only if that is missing too.
  QColor surfaceVariant() const {
    return rgba(scheme_.orRole(color::Role::surfaceVariant, color::Role::surfaceContainerHighest));
  }
  QColor onSurfaceVariant() const { return role(color::Role::onSurfaceVariant); }
  QColor inverseSurface() const { return role(color::Role::inverseSurface); }
  // The property and the enum spell this differently: QML and roleName say onInverseSurface, the
  // enumerator is inverseOnSurface.
  QColor onInverseSurface() const { return role(color::Role::inverseOnSurface); }
  QColor outline() const { return role(color::Role::outline); }
  QColor outlineVariant() const { return role(color::Role::outlineVariant); }
  QColor shadow() const { return role(color::Role::shadow); }
  QColor scrim() const { return role(color::Role::scrim); }
  // Equal to primary in a seeded scheme, which copies it from there.
  QColor surfaceTint() const { return role(color::Role::surfaceTint); }
  // For vivid and tinted this is the seed's own accent, moved in tone where needed; for soft and
  // monochrome it comes from the dynamic scheme.
  QColor primary() const { return role(color::Role::primary); }
  QColor onPrimary() const { return role(color::Role::onPrimary); }
  QColor primaryContainer() const { return role(color::Role::primaryContainer); }
  QColor onPrimaryContainer() const { return role(color::Role::onPrimaryContainer); }
  QColor inversePrimary() const { return role(color::Role::inversePrimary); }
  QColor secondary() const { return role(color::Role::secondary); }
  QColor onSecondary() const { return role(color::Role::onSecondary); }
  QColor secondaryContainer() const { return role(color::Role::secondaryContainer); }
  QColor onSecondaryContainer() const { return role(color::Role::onSecondaryContainer); }
  QColor tertiary() const { return role(color::Role::tertiary); }
  QColor onTertiary() const { return role(color::Role::onTertiary); }
  QColor tertiaryContainer() const { return role(color::Role::tertiaryContainer); }
  QColor onTertiaryContainer() const { return role(color::Role::onTertiaryContainer); }
  QColor error() const { return role(color::Role::error); }
  QColor onError() const { return role(color::Role::onError); }
  QColor errorContainer() const { return role(color::Role::errorContainer); }
  QColor onErrorContainer() const { return role(color::Role::onErrorContainer); }
  // Unlike primary, the fixed roles are taken from the dynamic scheme for every style, so in a
  // vivid or tinted scheme they need not match the seed's accent.
  QColor primaryFixed() const { return role(color::Role::primaryFixed); }
  QColor primaryFixedDim() const { return role(color::Role::primaryFixedDim); }
  QColor onPrimaryFixed() const { return role(color::Role::onPrimaryFixed); }
  QColor onPrimaryFixedVariant() const { return role(color::Role::onPrimaryFixedVariant); }
  QColor secondaryFixed() const { return role(color::Role::secondaryFixed); }
  QColor secondaryFixedDim() const { return role(color::Role::secondaryFixedDim); }
  QColor onSecondaryFixed() const { return role(color::Role::onSecondaryFixed); }
  QColor onSecondaryFixedVariant() const { return role(color::Role::onSecondaryFixedVariant); }
  QColor tertiaryFixed() const { return role(color::Role::tertiaryFixed); }
  QColor tertiaryFixedDim() const { return role(color::Role::tertiaryFixedDim); }
  QColor onTertiaryFixed() const { return role(color::Role::onTertiaryFixed); }
  QColor onTertiaryFixedVariant() const { return role(color::Role::onTertiaryFixedVariant); }
  // From here on the colours are not stored roles. They are computed from scheme_ again on each
  // C++ call, so keep the result when it is needed many times.
  QColor success() const;
  QColor warning() const;
  QColor warningContainer() const;
  QColor onWarningContainer() const;
  QColor destructive() const;
  // Not the scrim role: this one and alertScrim are worked out by the extensions, while scrim()
  // returns what the scheme stores.
  QColor modalScrim() const;
  QColor alertScrim() const;
  QColor chromeSurface() const;

  // The colour of a proxy delay in milliseconds; undefined keeps the caller's own colour.
  Q_INVOKABLE QVariant delayColor(const QVariant& delayMs) const;
  // Takes a plain int so QML can pass a number; the accepted levels are 0 to 3.
  Q_INVOKABLE QColor surfaceColor(int level) const;
  // Doesn't use the scheme: the result depends on the arguments alone, so any object of this type
  // gives the same answer.
  Q_INVOKABLE QColor shiftTone(const QColor& color, double delta) const;
  Q_INVOKABLE QString hex(const QColor& color) const;
  Q_INVOKABLE QColor withOpacity(const QColor& color, double opacity) const;

  // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore:
  // 0x80000000 stays a half-transparent black instead of turning opaque. The scrims and
  // withOpacity pass through here too.
  static QColor rgba(color::Argb argb) { return QColor::fromRgba(argb); }

 private:
  // The single place where a stored role becomes a QColor. It never reports a missing role; a
  // getter that needs another fallback calls orRole instead, as surfaceVariant does.
  QColor role(color::Role r) const { return rgba(scheme_.orSurface(r)); }

  // Set in the constructor and not changed by any member, which is what the CONSTANT properties
  // rely on.
  color::Scheme scheme_;
};

}  // namespace tw::ui
