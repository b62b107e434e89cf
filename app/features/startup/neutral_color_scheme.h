// NeutralColorSchemeGenerator: plain light and dark surfaces tinted by the seed, until seeded
// schemes exist.
#pragma once

#include "providers/state/theme/color_scheme.h"

namespace tw {

class NeutralColorSchemeGenerator final : public ColorSchemeGenerator {
 public:
  std::shared_ptr<const ColorScheme> seeded(Brightness brightness, uint32_t seed,
                                            ColorStyle style) override;
  std::shared_ptr<const ColorScheme> toPureBlack(std::shared_ptr<const ColorScheme> scheme,
                                                 bool pureBlack) override;
};

}  // namespace tw
