// TonalButtonSize: the four sizes of tonal buttons (the square minimum side and the icon size).
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

enum class TonalButtonSize { bar, docked, section, compact };

double tonalButtonSide(TonalButtonSize size);      // 44, 48, 36, 32
double tonalButtonIconSize(TonalButtonSize size);  // 24, 24, 20, 20
QString enumText(TonalButtonSize size);            // "TonalButtonSize.bar"

// The same values for QML, where enumeration keys start with a capital.
namespace TonalButtonSizeQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(TonalButtonSize)
enum Value { Bar, Docked, Section, Compact };
Q_ENUM_NS(Value)
}  // namespace TonalButtonSizeQml

}  // namespace tw::ui
