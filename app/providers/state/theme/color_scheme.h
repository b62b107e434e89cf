// ColorScheme and its generator: the narrow seam to the UI toolkit's seeded colour schemes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "enum/theme_enums.h"
#include "providers/app/runtime_providers.h"

namespace tw {

// The colours the state layer reads from a scheme; the toolkit's scheme carries the rest.
class ColorScheme {
 public:
  virtual ~ColorScheme() = default;
  virtual Brightness brightness() const = 0;
  virtual uint32_t surface() const = 0;
  virtual std::optional<uint32_t> surfaceContainer() const = 0;
};

class ColorSchemeGenerator {
 public:
  virtual ~ColorSchemeGenerator() = default;
  virtual std::shared_ptr<const ColorScheme> seeded(Brightness brightness, uint32_t seed,
                                                    ColorStyle style) = 0;
  // Black surfaces for a dark scheme and true; otherwise the scheme unchanged.
  virtual std::shared_ptr<const ColorScheme> toPureBlack(std::shared_ptr<const ColorScheme> scheme,
                                                         bool pureBlack) = 0;
};

}  // namespace tw
