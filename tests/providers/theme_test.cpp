// Theme state: seed choice, the scheme cache, brightness in effect, blur tint and the overlay
// offset.
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {
namespace {

// Checks how a colour scheme is chosen and cached, and how brightness, blur tint and overlay
// offset follow from the settings. The fake generator stores the seed and the black flag inside
// each scheme it builds, so a test can read back which inputs the providers picked. It also counts
// seeded builds, which tells a cache hit from a new scheme. Containers are created per case, but
// the scheme cache outlives them and is cleared before each test.
class FakeScheme : public ColorScheme {
 public:
  FakeScheme(Brightness b, uint32_t seed, bool black) : b_(b), seed_(seed), black_(black) {}
  Brightness brightness() const override { return b_; }
  uint32_t surface() const override { return black_ ? 0xFF000000 : seed_; }
  std::optional<uint32_t> surfaceContainer() const override { return std::nullopt; }
  uint32_t seed() const { return seed_; }
  bool black() const { return black_; }

 private:
  Brightness b_;
  uint32_t seed_;
  bool black_;
};

class FakeGenerator : public ColorSchemeGenerator {
 public:
  // Counts calls of seeded() alone; toPureBlack() builds schemes without raising it.
  int generated = 0;
  std::shared_ptr<const ColorScheme> seeded(Brightness b, uint32_t seed, ColorStyle) override {
    ++generated;
    return std::make_shared<FakeScheme>(b, seed, false);
  }
  std::shared_ptr<const ColorScheme> toPureBlack(std::shared_ptr<const ColorScheme> s,
                                                 bool pureBlack) override {
    // A light scheme, or a request without pure black, gets the same pointer back, so no new
    // object appears where nothing changes.
    if (!pureBlack || s->brightness() != Brightness::dark) return s;
    // The static cast relies on the scheme having come from this generator, which builds nothing
    // but FakeScheme.
    auto f = std::static_pointer_cast<const FakeScheme>(s);
    return std::make_shared<FakeScheme>(f->brightness(), f->seed(), true);
  }
};

struct ThemeTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeGenerator> generator = std::make_shared<FakeGenerator>();
  // cachedColorScheme() takes a key that does not name the generator, so an entry left by an
  // earlier test could answer for this test's generator and upset both the seed and the count
  // checks.
  void SetUp() override { clearColorSchemeCacheForTests(); }
  // The order of the returned overrides matters: a test replaces the theme by its index, 1.
  std::vector<state::Override> overrides(std::optional<int64_t> primary,
                                         DynamicColors dynamic = {}) {
    ThemeProps theme;
    theme.primaryColor = primary;
    theme.themeMode = ThemeMode::dark;
    return {colorSchemeGeneratorProvider.overrideWithValue(generator),
            themeSettingProvider.overrideWithValue(theme),
            dynamicColorProvider.overrideWithValue(dynamic)};
  }
  // Valid for schemes built by FakeGenerator only, because the downcast is unchecked.
  static uint32_t seedOf(const SchemePtr& s) { return static_cast<const FakeScheme&>(*s).seed(); }
};

TEST_F(ThemeTest, SeedComesFromArgumentThemeDynamicPaletteOrAccent) {
  const GenColorSchemeArgs dark{Brightness::dark, std::nullopt, std::nullopt};
  {
    // With no primary colour in the theme, dark takes the second dynamic colour and light the
    // third. A seed in the argument beats both, as 0xFF444444 shows.
    state::Container c(overrides(std::nullopt, {0xFF111111, 0xFF222222, 0xFF333333}));
    EXPECT_EQ(seedOf(c.read(genColorSchemeProvider(dark))), 0xFF222222u);
    EXPECT_EQ(
        seedOf(c.read(genColorSchemeProvider({Brightness::light, std::nullopt, std::nullopt}))),
        0xFF333333u);
    EXPECT_EQ(seedOf(c.read(genColorSchemeProvider({Brightness::dark, 0xFF444444u, std::nullopt}))),
              0xFF444444u);
  }
  {
    // Without a palette colour for the brightness asked, the first dynamic colour is the fallback;
    // with no dynamic colours at all, as in the next block, the default accent is used.
    state::Container c(overrides(std::nullopt, {0xFF111111, std::nullopt, std::nullopt}));
    EXPECT_EQ(seedOf(c.read(genColorSchemeProvider(dark))), 0xFF111111u);
  }
  {
    state::Container c(overrides(std::nullopt));
    EXPECT_EQ(seedOf(c.read(genColorSchemeProvider(dark))), kDefaultAccentColor);
  }
}

TEST_F(ThemeTest, CacheReturnsTheSameSchemeAndEvictsTheLeastRecentlyUsed) {
  const SchemeKey first{1, Brightness::dark, ColorStyle::vivid, false};
  auto a = cachedColorScheme(*generator, first);
  EXPECT_EQ(cachedColorScheme(*generator, first), a);
  EXPECT_EQ(generator->generated, 1);
  // Seeds 2 to 65 add 64 further keys, which is enough to push out the first one, not used since.
  // That makes 65 builds, and asking for the first key again makes the 66th.
  for (uint32_t seed = 2; seed <= 65; ++seed)
    cachedColorScheme(*generator, {seed, Brightness::dark, ColorStyle::vivid, false});
  EXPECT_EQ(generator->generated, 65);
  // The variable a still holds the evicted scheme, so the rebuilt one cannot reuse its address and
  // the pointer comparison is reliable.
  EXPECT_NE(cachedColorScheme(*generator, first), a);
  EXPECT_EQ(generator->generated, 66);
}

TEST_F(ThemeTest, ExplicitPureBlackWinsOverTheSettingOnlyForDark) {
  auto o = overrides(0xFF0F6B57);
  ThemeProps theme;
  theme.pureBlack = true;
  // Replaces the whole theme, including the primary colour given above; these checks look at the
  // black flag, not at the seed.
  o[1] = themeSettingProvider.overrideWithValue(theme);
  state::Container c(o);
  // The setting asks for pure black, but the explicit false in the argument overrides it.
  auto normal = c.read(genColorSchemeProvider({Brightness::dark, std::nullopt, false}));
  EXPECT_FALSE(static_cast<const FakeScheme&>(*normal).black());
  // Here the argument asks for pure black, yet a light scheme must stay as it is.
  auto light = c.read(genColorSchemeProvider({Brightness::light, std::nullopt, true}));
  EXPECT_FALSE(static_cast<const FakeScheme&>(*light).black());
}

TEST_F(ThemeTest, SystemModeFollowsTheSystemBrightnessAndTheBlurTint) {
  ThemeProps theme;
  theme.themeMode = ThemeMode::system;
  theme.primaryColor = 0xFF0000AA;
  state::Container c({colorSchemeGeneratorProvider.overrideWithValue(generator),
                      themeSettingProvider.overrideWithValue(theme)});
  // Listening starts before the brightness changes, so the request has to follow the change and
  // not just be computed once afterwards.
  auto sub = c.listen(windowBlurRequestProvider, [](auto*, auto&) {});
  c.notifier(systemBrightnessProvider).setValue(Brightness::light);
  EXPECT_EQ(c.read(currentBrightnessProvider), Brightness::light);
  EXPECT_EQ(c.read(windowBlurRequestProvider).brightness, Brightness::light);
  EXPECT_EQ(c.read(windowBlurRequestProvider).tint, 0xFF0000AAu);
}

TEST_F(ThemeTest, OverlayOffsetAddsTheHeaderOnlyForMobileOnNewerSystems) {
  struct Case {
    int64_t version;
    double width;
    double offset;
  };
  // The first case meets both conditions and gets 100; lowering the version to 10 or widening the
  // view to 1000 each loses the extra 28 and leaves 72.
  for (const Case& k : {Case{11, 500, 100}, Case{10, 500, 72}, Case{11, 1000, 72}}) {
    state::Container c;
    c.notifier(versionProvider).setValue(k.version);
    c.notifier(viewSizeProvider).setValue(ViewSize{k.width, 10});
    EXPECT_EQ(c.read(overlayTopOffsetProvider), k.offset) << k.version << " " << k.width;
  }
}

}  // namespace
}  // namespace tw
