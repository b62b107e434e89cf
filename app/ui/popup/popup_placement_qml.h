// PopupPlacement for QML, whose enumeration keys start with a capital.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tw::ui::PopupPlacementQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(PopupPlacement)
enum Value { OverAnchorEnd, OverAnchorStart, BelowPoint };
Q_ENUM_NS(Value)
}  // namespace tw::ui::PopupPlacementQml
