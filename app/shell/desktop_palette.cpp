/*
 * Both functions read Qt's application palette afresh on each call and keep nothing.
 */
#include "shell/desktop_palette.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace tw {

bool desktopIsDark() {
  // Lightness runs from 0 to 255: a window colour at 127 counts as dark, one at 128 as light.
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

std::optional<uint32_t> desktopAccentColor() {
  const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  return highlight.isValid() ? std::optional<uint32_t>(highlight.rgba()) : std::nullopt;
}

}  // namespace tw
