// Theme state: dynamic colours, cached colour schemes, the brightness in effect, blur and overlay
// offset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "providers/app/value_holder.h"
#include "models/app/theme_props.h"
#include "providers/state/theme/color_scheme.h"

namespace tw {

inline constexpr uint32_t kDefaultAccentColor = 0xFF0F6B57;

struct DynamicColors {
  uint32_t accentColor = kDefaultAccentColor;
  std::optional<uint32_t> darkSeed;
  std::optional<uint32_t> lightSeed;
  bool operator==(const DynamicColors&) const = default;
};

TW_VALUE_HOLDER(DynamicColor, DynamicColors, DynamicColors{});
extern const state::NotifierProvider<DynamicColor> dynamicColorProvider;

// The generator of the UI toolkit; the bootstrap (or a test) overrides this holder.
extern const state::Provider<std::shared_ptr<ColorSchemeGenerator>> colorSchemeGeneratorProvider;

struct SchemeKey {
  uint32_t seed = 0;
  Brightness brightness = Brightness::dark;
  ColorStyle style = ColorStyle::vivid;
  bool pureBlack = false;
  bool operator==(const SchemeKey&) const = default;
};

// Process-wide: the 64 most recently used schemes, one generation per key while cached.
std::shared_ptr<const ColorScheme> cachedColorScheme(ColorSchemeGenerator& generator,
                                                     const SchemeKey& key);
void clearColorSchemeCacheForTests();
// The scheme cached under `key` (null when none), and one generated elsewhere, a worker thread
// say, put in for the holders to find.
std::shared_ptr<const ColorScheme> findColorScheme(const SchemeKey& key);
void storeColorScheme(const SchemeKey& key, std::shared_ptr<const ColorScheme> scheme);
// The seed the schemes of one brightness grow from: the chosen colour, else the system's.
uint32_t schemeSeed(Brightness brightness, std::optional<int64_t> primary,
                    const DynamicColors& dynamic);
// The keys a theme page and window read for these settings: both brightnesses, dark also with
// and without pure black.
std::vector<SchemeKey> colorSchemeKeys(const ThemeProps& props, const DynamicColors& dynamic);
// Those of them the cache lacks.
std::vector<SchemeKey> missingColorSchemes(const ThemeProps& props, const DynamicColors& dynamic);
// Generates the schemes of `keys` on the run's worker pool (a seeded scheme takes milliseconds
// to solve: on the UI thread it would hold up a frame) and puts them in the cache on the calling
// thread; done once they are in. A failure leaves them to the holders, which generate what is
// missing themselves. An invalid future when no run owns a pool.
async::Future<void> prepareColorSchemes(std::shared_ptr<ColorSchemeGenerator> generator,
                                        std::vector<SchemeKey> keys);

struct GenColorSchemeArgs {
  Brightness brightness = Brightness::dark;
  std::optional<uint32_t> color;
  std::optional<bool> pureBlack;
  bool operator==(const GenColorSchemeArgs&) const = default;
};
struct GenColorSchemeArgsHash {
  size_t operator()(const GenColorSchemeArgs& a) const;
};
std::string keyText(const GenColorSchemeArgs& a);

using SchemePtr = std::shared_ptr<const ColorScheme>;
extern const state::Family<GenColorSchemeArgs, state::Provider<SchemePtr>, GenColorSchemeArgsHash>
    genColorSchemeProvider;

extern const state::Provider<Brightness> currentBrightnessProvider;

struct WindowBlurRequest {
  Brightness brightness = Brightness::dark;
  bool enabled = false;
  uint32_t tint = 0;
  bool operator==(const WindowBlurRequest&) const = default;
};
extern const state::Provider<WindowBlurRequest> windowBlurRequestProvider;

inline constexpr double kHeaderHeight = 28;
extern const state::Provider<double> overlayTopOffsetProvider;

}  // namespace tw
