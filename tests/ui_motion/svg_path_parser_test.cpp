// SVG path data: every command, its relative and implicit forms, arcs as cubics, and errors.
#include <gtest/gtest.h>

#include <cmath>

#include "recording_path_sink.h"
#include "ui/geometry/svg_path_parser.h"

namespace tw::ui {
namespace {

using test::RecordingPathSink;

// Runs path strings through parseSvgPath and compares what reaches the sink. parse() flattens a
// run to one string, either the sink's dump or an error line, so that tables can compare text.
// Arcs are sampled against their ellipse instead, and the error table looks at offset, message and
// the untouched sink. The last test drives the wrapper that fills a QPainterPath.
std::string parse(std::string_view data) {
  RecordingPathSink sink;
  if (auto error = parseSvgPath(data, sink))
    return "error at " + std::to_string(error->offset) + ": " + error->message;
  return sink.dump();
}

TEST(SvgPathParser, CommandsBecomeMovesLinesCubicsAndCloses) {
  struct Case {
    const char* data;
    const char* dump;
  };
  // A quadratic's cubic controls lie two thirds of the way from each end to its control point: Q3
  // 3 6 0 from 0,0 gives 2 2 and 4 2. T reflects 3,3 about 6,0 to 9,-3, which gives 8 -2 and 10
  // -2. In M1.5.5-2-3e1 a second dot or a sign starts the next number. Drawing after a close first
  // repeats the move to the subpath's start.
  const Case cases[] = {
      {"", ""},
      {"  \n ", ""},
      {"M10 20 L30 40 H50 V60 Z", "M 10 20|L 30 40|L 50 40|L 50 60|Z"},
      {"m10 20 l5 5 h5 v-10 z", "M 10 20|L 15 25|L 20 25|L 20 15|Z"},
      {"M0 0 10 0 10 10", "M 0 0|L 10 0|L 10 10"},  // pairs after a move are lines
      {"m1 1 2 2 3 3", "M 1 1|L 3 3|L 6 6"},
      {"M0 0 L1 1 2 2", "M 0 0|L 1 1|L 2 2"},
      {"M 1,2 , 3,4 ", "M 1 2|L 3 4"},
      {"M1.5.5-2-3e1", "M 1.5 0.5|L -2 -30"},
      {"M+1 -.5E+1", "M 1 -5"},
      {"M1e-400 0", "M 0 0"},  // too small to tell from zero
      {"M0 0 C1 2 3 4 5 6 S9 10 11 12", "M 0 0|C 1 2 3 4 5 6|C 7 8 9 10 11 12"},
      {"M1 1 c1 2 3 4 5 6 s4 4 6 6", "M 1 1|C 2 3 4 5 6 7|C 8 9 10 11 12 13"},
      {"M0 0 S3 4 5 6", "M 0 0|C 0 0 3 4 5 6"},  // nothing to reflect: the current point
      {"M0 0 L3 3 S3 4 5 6", "M 0 0|L 3 3|C 3 3 3 4 5 6"},
      {"M0 0 Q3 3 6 0", "M 0 0|C 2 2 4 2 6 0"},
      {"M0 0 Q3 3 6 0 T12 0", "M 0 0|C 2 2 4 2 6 0|C 8 -2 10 -2 12 0"},
      {"M0 0 q3 3 6 0 t6 0", "M 0 0|C 2 2 4 2 6 0|C 8 -2 10 -2 12 0"},
      {"M0 0 T6 0", "M 0 0|C 0 0 2 0 6 0"},
      {"M0 0 C1 1 2 2 3 3 T6 0", "M 0 0|C 1 1 2 2 3 3|C 3 3 4 2 6 0"},  // T reflects only Q/T
      {"M0 0 L10 0 L10 10 Z L5 5", "M 0 0|L 10 0|L 10 10|Z|M 0 0|L 5 5"},
      {"M10 10 l5 0 z m5 5 l1 0", "M 10 10|L 15 10|Z|M 15 15|L 16 15"},
      {"M10 10 l5 0 z l1 1", "M 10 10|L 15 10|Z|M 10 10|L 11 11"},
      {"M0 0 L1 0 Z Z", "M 0 0|L 1 0|Z"},
      {"M0 0 A0 5 0 0 1 10 0", "M 0 0|L 10 0"},  // a zero radius is a line
      {"M5 5 A3 3 0 0 1 5 5", "M 5 5"},          // an arc to its own start draws nothing
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.data), c.dump) << c.data;
}

// centre, rx and ry describe the ellipse after radii too short for the chord have grown: A1 1
// across 20 units must come out with radius 10. cubics counts quarter turns, so a 270° arc has 3.
struct ArcCase {
  const char* data;
  int cubics;
  QPointF centre;
  double rx, ry;  // after rotation by 90° when `rotated`
  bool rotated;
};

TEST(SvgPathParser, ArcsBecomeQuarterTurnCubicsOnTheEllipse) {
  const ArcCase cases[] = {
      {"M0 0 A10 10 0 0 1 20 0", 2, QPointF(10, 0), 10, 10, false},
      {"M0 0 A1 1 0 0 1 20 0", 2, QPointF(10, 0), 10, 10, false},  // radii grow to reach
      {"M0 0 A10 10 0 1 0 10 10", 3, QPointF(0, 10), 10, 10, false},
      {"M0 0 A10 10 0 0 0 10 10", 1, QPointF(10, 0), 10, 10, false},
      {"M0 0 A20 10 90 0 1 0 40", 2, QPointF(0, 20), 20, 10, true},
      {"M0 0 a20 10 90 0 1 0 40", 2, QPointF(0, 20), 20, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    RecordingPathSink sink;
    ASSERT_FALSE(parseSvgPath(c.data, sink));
    ASSERT_EQ(static_cast<int>(sink.cubics.size()), c.cubics);
    for (const auto& cubic : sink.cubics) {
      // Eighths are exact in binary, so s reaches 1 and the end point is sampled too.
      for (double s = 0; s <= 1; s += 0.125) {
        const QPointF p = test::cubicAt(cubic, s) - c.centre;
        // With a rotation of 90° the x radius lies along y.
        const double u = c.rotated ? p.y() / c.rx : p.x() / c.rx;
        const double v = c.rotated ? p.x() / c.ry : p.y() / c.ry;
        // A cubic can't follow a circle exactly. The usual one for a quarter turn strays by about
        // 2.7e-4 of the radius, just inside this tolerance.
        EXPECT_NEAR(std::hypot(u, v), 1, 3e-4) << s;
      }
    }
  }
  // Sweep 1 turns clockwise on screen: from the left end up over the top.
  RecordingPathSink sink;
  ASSERT_FALSE(parseSvgPath("M0 0 A10 10 0 0 1 20 0", sink));
  EXPECT_NEAR(sink.cubics[0].to.x(), 10, 1e-9);
  EXPECT_NEAR(sink.cubics[0].to.y(), -10, 1e-9);
  EXPECT_EQ(sink.cubics[1].to, QPointF(20, 0)) << "the arc ends exactly on its end point";
}

TEST(SvgPathParser, MalformedDataWritesNothingAndSaysWhere) {
  struct Case {
    const char* data;
    std::size_t offset;
    const char* message;
  };
  // Offsets count from 0 and point at the offending token: the e of L1e is at 7, the flag 2 at 13.
  // Input that stops early reports its length, 8 for M0 0 L 5. A sum that overflows, 1e308 +
  // 1e308, reports its command letter at 9.
  const Case cases[] = {
      {"L0 0", 0, "path data must start with a move"},
      {"M0", 2, "expected a number"},
      {"M0 0 L 5", 8, "expected a number"},
      {"M,1 2", 1, "expected a number"},
      {"M0 0 X", 5, "unexpected character 'X'"},
      {"M0 0 L1e 2", 7, "malformed exponent"},
      {"M 1e999 0", 2, "number out of range"},
      {"M0 0 Z 1 2", 7, "a close takes no numbers"},
      {"M0 0 A 1 1 0 2 0 5 5", 13, "expected an arc flag (0 or 1)"},
      {"M0 0,", 5, "expected a number after ','"},
      {"M1e308 0 l1e308 0", 9, "path coordinates out of range"},
      {"M0 0 L1 1 .", 10, "expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    RecordingPathSink sink;
    const auto error = parseSvgPath(c.data, sink);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->offset, c.offset);
    EXPECT_EQ(error->message, c.message);
    // M0 0 X has a valid move before the bad letter, so nothing may reach the sink until the whole
    // string has parsed.
    EXPECT_TRUE(sink.elements.empty());
  }
}

TEST(SvgPathParser, ArcFlagsNeedNoSeparators) {
  // A flag is a single character, so 0020 reads as flag 0, flag 0 and the number 20.
  EXPECT_EQ(parse("M0 0 a10 10 0 0020 0"), parse("M0 0 a10 10 0 0 0 20 0"));
  EXPECT_EQ(parse("M0 0 a10,10,0,1,1,20,0"), parse("M0 0 a10 10 0 1 1 20 0"));
}

TEST(SvgPathParser, WritesIntoAPainterPath) {
  SvgPathError error;
  const auto path = svgPathToPainterPath("M2 2 H22 V22 H2 Z M6 6 Q12 0 18 6", &error);
  ASSERT_TRUE(path);
  // The curve peaks at y = 3, inside the square, so the square alone sets the bounds.
  EXPECT_EQ(path->boundingRect(), QRectF(2, 2, 20, 20));
  EXPECT_EQ(path->elementCount(), 5 + 1 + 3);  // 4 lines, the close line, a move and a cubic
  EXPECT_FALSE(svgPathToPainterPath("M0 0 L", &error));
  EXPECT_EQ(error.offset, 6u);
}

}  // namespace
}  // namespace tw::ui
