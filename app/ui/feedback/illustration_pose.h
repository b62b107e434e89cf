// The empty-state illustration's choreography: its kinds, their art (shape and glyph), and the
// pose of the shapes, glyph and accents at a point of the 900 ms entrance.
#pragma once

#include <QString>

namespace tw::ui {

enum class NullStatusIllustration {
  data,
  logs,
  proxies,
  profile,
  scripts,
  rules,
  connections,
  requests,
  dns,
  ntp,
  sniffer,
  tun,
  wifi,
  icons,
  fonts,
  error,
  search
};
inline constexpr int kIllustrationKinds = 17;

enum class IllustrationEntrance { spin, morph, orbit };
enum class IllustrationAccent { blob, dot, ring };

// The rounded polygons behind the glyphs.
enum class IllustrationShape {
  cookie4,
  cookie6,
  cookie7,
  cookie9,
  cookie12,
  sunny,
  verySunny,
  clover8,
  softBurst,
  puffy,
  pentagon,
  gem,
  clamShell,
  puffyDiamond,
  flower
};

struct IllustrationArt {
  IllustrationShape shape;
  const char* glyph;  // a glyph of the catalog
};
IllustrationArt illustrationArt(NullStatusIllustration kind);
NullStatusIllustration illustrationFrom(int value);  // clamped to the kinds

struct ShapePose {
  double opacity = 1;
  double morph = 1;  // 1: the kind's shape; below: on the way from a circle
  double scale = 1;
  double rotation = 0;
};
struct GlyphPose {
  double opacity = 1;
  double fill = 1;
  double offset = 0;  // downwards, as a fraction of the shorter side
  double scale = 1;
};
struct IllustrationPose {
  ShapePose back, front;
  GlyphPose glyph;
};
struct AccentPose {
  double distance = 1;
  double angleOffset = 0;
  double scale = 1;
  double rotation = 0;
};

// P(t, a, b, curve): the curve over (t - a) / (b - a), clamped to 0..1.
IllustrationPose illustrationPoseAt(IllustrationEntrance entrance, double t);
AccentPose illustrationAccentAt(IllustrationEntrance entrance, IllustrationAccent accent, double t);

// Rest positions (fractions of the shorter side from the centre, y downwards) and sizes.
struct AccentRest {
  double x, y, size;
};
AccentRest accentRest(IllustrationAccent accent);

// One of the three entrances, uniformly, from one generator shared by the whole process.
IllustrationEntrance randomEntrance();

}  // namespace tw::ui
