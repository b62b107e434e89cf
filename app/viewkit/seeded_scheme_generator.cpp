/*
 * Builds colour schemes with the colour engine, wraps them as SeededColorScheme, and gets the
 * engine's roles back from a state-layer scheme by a checked downcast.
 */
#include "viewkit/seeded_scheme_generator.h"

#include <stdexcept>

#include "ui/theme/color/seeded_scheme.h"

namespace tw::ui {

namespace {

// The stored colour style as the colour engine's own.
color::SchemeStyle schemeStyleOf(ColorStyle style) {
  switch (style) {
    case ColorStyle::vivid:
      return color::SchemeStyle::vivid;
    case ColorStyle::tinted:
      return color::SchemeStyle::tinted;
    case ColorStyle::soft:
      return color::SchemeStyle::soft;
    // Leaves the switch for the shared return below, so a value outside the enum also ends as
    // monochrome.
    case ColorStyle::monochrome:
      break;
  }
  return color::SchemeStyle::monochrome;
}

}  // namespace

std::shared_ptr<const tw::ColorScheme> SeededColorSchemeGenerator::seeded(Brightness brightness,
                                                                          uint32_t seed,
                                                                          ColorStyle style) {
  return std::make_shared<SeededColorScheme>(
      color::seededColorScheme(brightness == Brightness::dark, seed, schemeStyleOf(style)));
}

std::shared_ptr<const tw::ColorScheme> SeededColorSchemeGenerator::toPureBlack(
    std::shared_ptr<const tw::ColorScheme> scheme, bool pureBlack) {
  // With nothing to blacken the same pointer comes back uncopied. Only a dark scheme with
  // pureBlack set reaches schemeOf(), which throws for a scheme of another class.
  if (!pureBlack || scheme->brightness() != Brightness::dark) return scheme;
  return std::make_shared<SeededColorScheme>(color::toPureBlack(schemeOf(*scheme), true));
}

const color::Scheme& schemeOf(const tw::ColorScheme& scheme) {
  // The reference points into the scheme passed in, so the caller must keep that scheme alive
  // while using it.
  if (auto* seeded = dynamic_cast<const SeededColorScheme*>(&scheme)) return seeded->scheme();
  throw std::logic_error(
      "seeded colour schemes are not available in this build: the colour-scheme generator is "
      "not the toolkit's");
}

}  // namespace tw::ui
