/*
 * Builds colour schemes from two fixed base surfaces, mixing in a little of the seed colour.
 * seeded() makes the light or dark scheme, and toPureBlack() can then replace a dark one's surface
 * with black.
 */
#include "features/startup/neutral_color_scheme.h"

namespace tw {

namespace {

class FixedScheme final : public ColorScheme {
 public:
  FixedScheme(Brightness brightness, uint32_t surface, uint32_t container)
      : brightness_(brightness), surface_(surface), container_(container) {}
  Brightness brightness() const override { return brightness_; }
  uint32_t surface() const override { return surface_; }
  std::optional<uint32_t> surfaceContainer() const override { return container_; }

 private:
  Brightness brightness_;
  uint32_t surface_, container_;
};

// Channel-wise a + (b - a) * weight / 256, opaque.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<uint32_t>(ca + (cb - ca) * static_cast<int>(weight) / 256) << shift;
  }
  return out;
}

}  // namespace

std::shared_ptr<const ColorScheme> NeutralColorSchemeGenerator::seeded(Brightness brightness,
                                                                       uint32_t seed, ColorStyle) {
  const bool dark = brightness == Brightness::dark;
  const uint32_t base = dark ? 0xFF131416u : 0xFFF7F8FAu;
  // The container takes more of the seed, 20/256 against 8/256, which sets it apart from the
  // surface. The style argument has no effect here.
  return std::make_shared<FixedScheme>(brightness, mix(base, seed, 8), mix(base, seed, 20));
}

std::shared_ptr<const ColorScheme> NeutralColorSchemeGenerator::toPureBlack(
    std::shared_ptr<const ColorScheme> scheme, bool pureBlack) {
  // Light schemes come back unchanged, as the same object.
  if (!pureBlack || scheme->brightness() != Brightness::dark) return scheme;
  return std::make_shared<FixedScheme>(Brightness::dark, 0xFF000000u,
                                       scheme->surfaceContainer().value_or(0xFF000000u));
}

}  // namespace tw
