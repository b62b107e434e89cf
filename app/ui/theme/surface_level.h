// SurfaceLevel: the four background planes, their colours in a scheme, and the elevated scheme
// that continues the ladder inside floating planes.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/theme/color/scheme.h"

namespace tw::ui {

enum class SurfaceLevel { page, card, block, inset };

// The same values for QML, where enumeration keys start with a capital.
namespace SurfaceLevelQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(SurfaceLevel)
enum Value { Page, Card, Block, Inset };
Q_ENUM_NS(Value)
}  // namespace SurfaceLevelQml

color::Argb colorOf(SurfaceLevel level, const color::Scheme& scheme);
SurfaceLevel raisedSurfaceLevel(SurfaceLevel level);
// Dialogs, menus and the navigation bar: block in dark, card in light; and one step above.
SurfaceLevel floatingLevel(const color::Scheme& scheme);
SurfaceLevel raisedFloatingLevel(const color::Scheme& scheme);
// The window's chrome: sidebar, its overlay and the header bar.
color::Argb chromeSurface(const color::Scheme& scheme);
// Every surface one step up the ladder (dark schemes; a light scheme is returned as it is).
color::Scheme elevated(const color::Scheme& scheme);
// "SurfaceLevel.card".
QString enumText(SurfaceLevel level);

}  // namespace tw::ui
