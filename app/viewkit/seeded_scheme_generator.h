// The toolkit's side of the state layer's colour-scheme seam: schemes seeded by the colour
// engine, carried with all their roles.
#pragma once

#include "providers/state/theme/color_scheme.h"
#include "ui/theme/color/scheme.h"

namespace tw::ui {

class SeededColorScheme final : public tw::ColorScheme {
 public:
  explicit SeededColorScheme(color::Scheme scheme) : scheme_(std::move(scheme)) {}
  Brightness brightness() const override {
    return scheme_.dark ? Brightness::dark : Brightness::light;
  }
  uint32_t surface() const override { return scheme_.orSurface(color::Role::surface); }
  std::optional<uint32_t> surfaceContainer() const override {
    return scheme_.get(color::Role::surfaceContainer);
  }
  const color::Scheme& scheme() const { return scheme_; }

 private:
  color::Scheme scheme_;
};

class SeededColorSchemeGenerator final : public tw::ColorSchemeGenerator {
 public:
  std::shared_ptr<const tw::ColorScheme> seeded(Brightness brightness, uint32_t seed,
                                                ColorStyle style) override;
  std::shared_ptr<const tw::ColorScheme> toPureBlack(std::shared_ptr<const tw::ColorScheme> scheme,
                                                     bool pureBlack) override;
};

// The roles of a state-layer scheme; fails loudly when the scheme did not come from the engine.
const color::Scheme& schemeOf(const tw::ColorScheme& scheme);

}  // namespace tw::ui
