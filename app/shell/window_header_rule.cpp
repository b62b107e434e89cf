/*
 * Feeds the two-argument rule with the container's current version and layout values.
 */
#include "shell/window_header_rule.h"

#include "providers/app/runtime_providers.h"

namespace tw {

bool showsWindowHeader(state::Container& container) {
  return showsWindowHeader(container.read(versionProvider), container.read(isMobileViewProvider));
}

}  // namespace tw
