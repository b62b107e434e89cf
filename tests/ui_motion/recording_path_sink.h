// A path sink that records what it is given as a readable dump: "M 0 0|L 6 0|Q 10 0 10 4|Z".
#pragma once

#include <QPointF>
#include <sstream>
#include <string>
#include <vector>

#include "ui/geometry/path_sink.h"

namespace tw::ui::test {

// Turns path calls into short text elements, which dump() joins with "|". Cubics are also kept as
// points, together with the place they start from, so that cubicAt() can sample them.
class RecordingPathSink final : public PathSink {
 public:
  struct Cubic {
    QPointF from, c1, c2, to;
  };

  void moveTo(QPointF p) override {
    add("M", {p});
    current_ = p;
  }
  void lineTo(QPointF p) override {
    add("L", {p});
    current_ = p;
  }
  void quadTo(QPointF c, QPointF p) override {
    add("Q", {c, p});
    current_ = p;
  }
  void cubicTo(QPointF c1, QPointF c2, QPointF p) override {
    add("C", {c1, c2, p});
    // Must be recorded before current_ moves on, or the curve would start at its own end.
    cubics.push_back({current_, c1, c2, p});
    current_ = p;
  }
  void close() override { add("Z", {}); }

  std::string dump() const {
    std::string out;
    for (const auto& e : elements) out += (out.empty() ? "" : "|") + e;
    return out;
  }

  std::vector<std::string> elements;
  std::vector<Cubic> cubics;

 private:
  static std::string number(double v) {
    // Turns tiny remainders and negative zero into a plain "0".
    if (std::abs(v) < 1e-9) v = 0;
    std::ostringstream s;
    // Ten digits hide rounding noise: 0.30000000000000004 prints as 0.3.
    s.precision(10);
    s << v;
    return s.str();
  }
  void add(const char* kind, std::vector<QPointF> points) {
    std::string e = kind;
    for (QPointF p : points) e += " " + number(p.x()) + " " + number(p.y());
    elements.push_back(e);
  }
  QPointF current_;
};

// s runs from 0 at the start to 1 at the end; halfway, the four points weigh 1/8, 3/8, 3/8 and
// 1/8.
inline QPointF cubicAt(const RecordingPathSink::Cubic& c, double s) {
  const double u = 1 - s;
  return u * u * u * c.from + 3 * u * u * s * c.c1 + 3 * u * s * s * c.c2 + s * s * s * c.to;
}

}  // namespace tw::ui::test
