#include "plugins/window/window_abilities.h"

namespace tw::window {

WindowAbilities windowAbilitiesOf(const QString& platformName) {
  if (!platformName.startsWith(QLatin1String("wayland"))) return {};
  return WindowAbilities{false, false, false};
}

}  // namespace tw::window
