// initDynamicColor: the system accent colour and palette seeds the theme starts from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/async/future.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {

// A tonal palette holds 13 tones: 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 99, 100.
inline constexpr std::size_t kTonalPaletteSize = 13;

struct DynamicColorSources {
  // Either may fail; a failure is logged and the default is used.
  std::function<async::Future<std::optional<uint32_t>>()> accentColor;
  std::function<async::Future<std::optional<std::vector<uint32_t>>>()> corePalette;
};

// Never fails: the accent falls back to 0xFF0F6B57 and the seeds to none.
async::Future<DynamicColors> initDynamicColor(DynamicColorSources sources);

}  // namespace tw
