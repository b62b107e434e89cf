#include "providers/state/theme/theme_providers.h"

#include <list>
#include <tuple>
#include <utility>

#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "providers/config/settings_providers.h"

namespace tw {

namespace {
constexpr auto kThemeLifetime = state::Lifetime::autoDispose;
constexpr size_t kCacheSize = 64;

// Oldest use first; touched on the UI thread only.
std::list<std::pair<SchemeKey, SchemePtr>>& schemeCache() {
  static std::list<std::pair<SchemeKey, SchemePtr>> cache;
  return cache;
}
}  // namespace

const state::NotifierProvider<DynamicColor> dynamicColorProvider("dynamicColorProvider",
                                                                 state::Lifetime::keepAlive);

const state::Provider<std::shared_ptr<ColorSchemeGenerator>> colorSchemeGeneratorProvider(
    "colorSchemeGeneratorProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<ColorSchemeGenerator> {
      throw std::logic_error("colorSchemeGeneratorProvider must be overridden");
    });

SchemePtr cachedColorScheme(ColorSchemeGenerator& generator, const SchemeKey& key) {
  auto& cache = schemeCache();
  SchemePtr scheme;
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->first == key) {
      scheme = it->second;
      cache.erase(it);
      break;
    }
  }
  if (!scheme)
    scheme =
        generator.toPureBlack(generator.seeded(key.brightness, key.seed, key.style), key.pureBlack);
  cache.emplace_back(key, scheme);
  if (cache.size() > kCacheSize) cache.pop_front();
  return scheme;
}

void clearColorSchemeCacheForTests() { schemeCache().clear(); }

SchemePtr findColorScheme(const SchemeKey& key) {
  for (const auto& [k, scheme] : schemeCache())
    if (k == key) return scheme;
  return nullptr;
}

void storeColorScheme(const SchemeKey& key, SchemePtr scheme) {
  auto& cache = schemeCache();
  cache.remove_if([&key](const auto& entry) { return entry.first == key; });
  cache.emplace_back(key, std::move(scheme));
  if (cache.size() > kCacheSize) cache.pop_front();
}

uint32_t schemeSeed(Brightness brightness, std::optional<int64_t> primary,
                    const DynamicColors& dynamic) {
  if (primary) return static_cast<uint32_t>(*primary);
  auto palette = brightness == Brightness::light ? dynamic.lightSeed : dynamic.darkSeed;
  return palette.value_or(dynamic.accentColor);
}

std::vector<SchemeKey> colorSchemeKeys(const ThemeProps& props, const DynamicColors& dynamic) {
  std::vector<SchemeKey> keys;
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const uint32_t seed = schemeSeed(b, props.primaryColor, dynamic);
    keys.push_back(SchemeKey{seed, b, props.colorStyle, props.pureBlack});
    if (b == Brightness::dark)
      keys.push_back(SchemeKey{seed, b, props.colorStyle, !props.pureBlack});
  }
  return keys;
}

std::vector<SchemeKey> missingColorSchemes(const ThemeProps& props, const DynamicColors& dynamic) {
  std::vector<SchemeKey> missing;
  for (const SchemeKey& key : colorSchemeKeys(props, dynamic))
    if (!findColorScheme(key)) missing.push_back(key);
  return missing;
}

async::Future<void> prepareColorSchemes(std::shared_ptr<ColorSchemeGenerator> generator,
                                        std::vector<SchemeKey> keys) {
  auto* pool = Installed<async::WorkerPool>::current();
  if (!pool) return {};
  return pool
      ->run(
          [](std::shared_ptr<ColorSchemeGenerator> g, std::vector<SchemeKey> wanted) {
            // Dark with and without pure black grow from one seeded scheme.
            std::vector<std::pair<SchemeKey, SchemePtr>> made, seeded;
            for (const SchemeKey& key : wanted) {
              SchemeKey plain = key;
              plain.pureBlack = false;
              SchemePtr base;
              for (const auto& [k, scheme] : seeded)
                if (k == plain) base = scheme;
              if (!base) {
                base = g->seeded(key.brightness, key.seed, key.style);
                seeded.emplace_back(plain, base);
              }
              made.emplace_back(key, g->toPureBlack(base, key.pureBlack));
            }
            return made;
          },
          std::move(generator), std::move(keys))
      .then([](const std::vector<std::pair<SchemeKey, SchemePtr>>& made) {
        for (const auto& [key, scheme] : made) storeColorScheme(key, scheme);
      });
}

size_t GenColorSchemeArgsHash::operator()(const GenColorSchemeArgs& a) const {
  size_t h = std::hash<int>()(static_cast<int>(a.brightness));
  h = h * 31 + std::hash<int64_t>()(a.color ? int64_t(*a.color) : -1);
  h = h * 31 + std::hash<int>()(a.pureBlack ? int(*a.pureBlack) : -1);
  return h;
}

std::string keyText(const GenColorSchemeArgs& a) {
  std::string text(Enum<Brightness>::name(a.brightness));
  if (a.color) text += ", color: " + std::to_string(*a.color);
  if (a.pureBlack) text += std::string(", pureBlack: ") + (*a.pureBlack ? "true" : "false");
  return text;
}

const state::Family<GenColorSchemeArgs, state::Provider<SchemePtr>, GenColorSchemeArgsHash>
    genColorSchemeProvider =
        state::providerFamily<SchemePtr, GenColorSchemeArgs, GenColorSchemeArgsHash>(
            "genColorSchemeProvider", kThemeLifetime,
            [](state::Ref& ref, const GenColorSchemeArgs& args) {
              // Only these three theme fields: a font or text-scale change generates nothing.
              auto [primary, style, pureBlack] =
                  ref.watch(themeSettingProvider, [](const ThemeProps& t) {
                    return std::make_tuple(t.primaryColor, t.colorStyle, t.pureBlack);
                  });
              const auto& dynamic = ref.watch(dynamicColorProvider);
              const uint32_t seed =
                  args.color ? *args.color : schemeSeed(args.brightness, primary, dynamic);
              auto generator = ref.watch(colorSchemeGeneratorProvider);
              return cachedColorScheme(*generator, SchemeKey{seed, args.brightness, style,
                                                             args.pureBlack.value_or(pureBlack)});
            });

const state::Provider<Brightness> currentBrightnessProvider(
    "currentBrightnessProvider", kThemeLifetime, [](state::Ref& ref) {
      auto mode = ref.watch(themeSettingProvider, [](const ThemeProps& t) { return t.themeMode; });
      if (mode == ThemeMode::dark) return Brightness::dark;
      if (mode == ThemeMode::light) return Brightness::light;
      return ref.watch(systemBrightnessProvider);
    });

const state::Provider<WindowBlurRequest> windowBlurRequestProvider(
    "windowBlurRequestProvider", kThemeLifetime, [](state::Ref& ref) {
      WindowBlurRequest r;
      r.enabled =
          ref.watch(themeSettingProvider, [](const ThemeProps& t) { return t.sidebarBlur; });
      r.brightness = ref.watch(currentBrightnessProvider);
      auto scheme = ref.watch(
          genColorSchemeProvider(GenColorSchemeArgs{r.brightness, std::nullopt, std::nullopt}));
      r.tint = scheme->surfaceContainer().value_or(scheme->surface());
      return r;
    });

const state::Provider<double> overlayTopOffsetProvider(
    "overlayTopOffsetProvider", kThemeLifetime, [](state::Ref& ref) {
      const bool withHeader = ref.watch(versionProvider) > 10 && ref.watch(isMobileViewProvider);
      return 72.0 + (withHeader ? kHeaderHeight : 0.0);
    });

}  // namespace tw
