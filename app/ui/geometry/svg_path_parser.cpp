/*
 * Turns path data into calls on a sink in two stages. A single left-to-right pass reads each
 * command's numbers into a fixed argument array, resolves them against the current point and
 * stores absolute moves, lines, cubics and closes in a list. The list is replayed into the sink
 * only after the whole text has been read without error, so a sink never sees part of a bad path.
 * The pass carries state from one command to the next: the current point, the contour's start, the
 * last control point and whether a close came just before.
 */
#include "ui/geometry/svg_path_parser.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace tw::ui {

namespace {

// Coordinates are absolute. Only a cubic uses c1 and c2, and a close uses no point; unused points
// stay at zero, which lets apply() test all three for finiteness whatever the kind.
struct Element {
  enum Kind { move, line, cubic, close } kind;
  QPointF c1, c2, p;
};

bool finitePoint(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Number of numbers each command takes per set.
int argumentCount(char command) {
  // Setting bit 0x20 maps an upper-case ASCII letter to its lower-case form ('M' 0x4D becomes 'm'
  // 0x6D), so one case serves the absolute and the relative command.
  switch (command | 0x20) {
    case 'm':
    case 'l':
    case 't':
      return 2;
    case 'h':
    case 'v':
      return 1;
    case 'c':
      return 6;
    case 's':
    case 'q':
      return 4;
    case 'a':
      return 7;
    case 'z':
      return 0;
    default:
      // Distinct from the 0 of a close: run() takes a negative count to mean that the character is
      // no command.
      return -1;
  }
}

class Parser {
 public:
  explicit Parser(std::string_view data) : data_(data) {}

  // Each pass handles one set of arguments, led by a command letter or repeating the previous
  // command. Every pass consumes at least one character, so the loop ends. Empty or all-space data
  // succeeds with no elements.
  std::optional<SvgPathError> run() {
    char command = 0;
    skipSpace();
    while (pos_ < data_.size()) {
      const std::size_t commandAt = pos_;
      const char c = data_[pos_];
      if (argumentCount(c) < 0) {
        if (command == 0 || !startsNumber())
          return fail(commandAt, "unexpected character '" + std::string(1, c) + "'");
        // A close reads no arguments, so repeating it for a stray number would leave pos_ where it
        // is and loop forever.
        if ((command | 0x20) == 'z') return fail(commandAt, "a close takes no numbers");
        // Numbers after a move's first pair are lines; other commands simply repeat.
        if ((command | 0x20) == 'm') command = command == 'm' ? 'l' : 'L';
      } else {
        command = c;
        ++pos_;
        if (elements_.empty() && (command | 0x20) != 'm')
          return fail(commandAt, "path data must start with a move");
      }
      if (auto error = readArguments(command)) return error;
      if (auto error = apply(command, commandAt)) return error;
      skipSpace();
      if (pos_ < data_.size() && data_[pos_] == ',') {
        // A comma may only separate two sets of numbers.
        ++pos_;
        skipSpace();
        if (!startsNumber()) return fail(pos_, "expected a number after ','");
      }
    }
    return std::nullopt;
  }

  const std::vector<Element>& elements() const { return elements_; }

 private:
  static std::optional<SvgPathError> fail(std::size_t at, std::string message) {
    return SvgPathError{at, std::move(message)};
  }

  void skipSpace() {
    while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
  }

  void skipSeparator() {
    skipSpace();
    if (pos_ < data_.size() && data_[pos_] == ',') {
      ++pos_;
      skipSpace();
    }
  }

  // Looks at one character only; a lone sign or dot passes here and is rejected by readNumber().
  bool startsNumber() const {
    if (pos_ >= data_.size()) return false;
    const char c = data_[pos_];
    return isDigit(c) || c == '.' || c == '-' || c == '+';
  }

  // Fills args_ from index 0. A comma is accepted between arguments but not before the first, so
  // "L,5 5" fails; the comma between two repeated sets has already been consumed by run().
  std::optional<SvgPathError> readArguments(char command) {
    const int count = argumentCount(command);
    const bool arc = (command | 0x20) == 'a';
    for (int i = 0; i < count; ++i) {
      if (i > 0)
        skipSeparator();
      else
        skipSpace();
      // A flag is exactly one character, so it may touch what follows: in "a5 5 0 0110 10" the
      // flags are 0 and 1 and the end point is 10, 10. Read as a number, "0110" would swallow all
      // of them.
      if (arc && (i == 3 || i == 4)) {
        if (pos_ >= data_.size() || (data_[pos_] != '0' && data_[pos_] != '1'))
          return fail(pos_, "expected an arc flag (0 or 1)");
        args_[i] = data_[pos_++] == '1' ? 1 : 0;
        continue;
      }
      if (auto error = readNumber(args_[i])) return error;
    }
    return std::nullopt;
  }

  // Stops at the first character that cannot continue the number, so "10-5" gives 10 and -5, and
  // "1.5.5" gives 1.5 and .5. `out` and pos_ change only on success.
  std::optional<SvgPathError> readNumber(double& out) {
    const std::size_t begin = pos_;
    std::size_t p = pos_;
    bool negative = false;
    if (p < data_.size() && (data_[p] == '-' || data_[p] == '+')) negative = data_[p++] == '-';
    // The sign is handled by hand because from_chars does not accept a leading plus.
    const std::size_t mantissa = p;
    std::size_t integerDigits = 0, digits = 0;
    while (p < data_.size() && isDigit(data_[p])) ++p, ++integerDigits, ++digits;
    if (p < data_.size() && data_[p] == '.') {
      ++p;
      while (p < data_.size() && isDigit(data_[p])) ++p, ++digits;
    }
    if (digits == 0) return fail(begin, "expected a number");
    bool negativeExponent = false;
    if (p < data_.size() && (data_[p] == 'e' || data_[p] == 'E')) {
      std::size_t q = p + 1;
      if (q < data_.size() && (data_[q] == '-' || data_[q] == '+'))
        negativeExponent = data_[q++] == '-';
      if (q >= data_.size() || !isDigit(data_[q])) return fail(p, "malformed exponent");
      while (q < data_.size() && isDigit(data_[q])) ++q;
      p = q;
    }
    double value = 0;
    // from_chars ignores the locale, which a desktop application sets from the environment.
    const auto [end, ec] = std::from_chars(data_.data() + mantissa, data_.data() + p, value,
                                           std::chars_format::general);
    // from_chars reports overflow and underflow with the same code. With a negative exponent and
    // fewer than 300 integer digits the value cannot be too large, so it must be too small: 1e-400
    // becomes 0, while 1e400 is an error.
    if (ec == std::errc::result_out_of_range && negativeExponent && integerDigits < 300) {
      value = 0;  // too small to tell from zero
    } else if (ec != std::errc() || end != data_.data() + p || !std::isfinite(value)) {
      return fail(begin, "number out of range");
    }
    out = negative ? -value : value;
    pos_ = p;
    return std::nullopt;
  }

  // Adds a drawing element. Directly after a close it first adds a move to start_, so that each
  // contour in the list opens with its own move.
  void push(Element::Kind kind, QPointF c1 = {}, QPointF c2 = {}, QPointF p = {}) {
    if (kind != Element::move && kind != Element::close && afterClose_) {
      elements_.push_back({Element::move, {}, {}, start_});
    }
    afterClose_ = false;
    elements_.push_back({kind, c1, c2, p});
  }

  std::optional<SvgPathError> apply(char command, std::size_t at) {
    // Lower-case letters follow the upper-case ones in ASCII.
    const bool relative = command >= 'a';
    const QPointF base = relative ? current_ : QPointF(0, 0);
    const auto point = [&](int i) { return base + QPointF(args_[i], args_[i + 1]); };
    const char kind = command | 0x20;
    QPointF nextControl;  // reflected by a following smooth curve
    char curveKind = 0;   // 'c' or 'q' when this command leaves a control point to reflect
    // One command can add several elements, such as the cubics of an arc or the move after a
    // close; the check at the end covers all of them from here on.
    const std::size_t before = elements_.size();
    switch (kind) {
      case 'm':
        current_ = start_ = point(0);
        afterClose_ = false;
        elements_.push_back({Element::move, {}, {}, current_});
        break;
      case 'l':
        current_ = point(0);
        push(Element::line, {}, {}, current_);
        break;
      case 'h':
        current_ = QPointF(args_[0] + (relative ? current_.x() : 0), current_.y());
        push(Element::line, {}, {}, current_);
        break;
      case 'v':
        current_ = QPointF(current_.x(), args_[0] + (relative ? current_.y() : 0));
        push(Element::line, {}, {}, current_);
        break;
      case 'c':
      case 's': {
        const QPointF c1 =
            kind == 'c' ? point(0) : (lastCurve_ == 'c' ? 2 * current_ - lastControl_ : current_);
        const QPointF c2 = kind == 'c' ? point(2) : point(0);
        const QPointF p = kind == 'c' ? point(4) : point(2);
        push(Element::cubic, c1, c2, p);
        current_ = p;
        nextControl = c2;
        curveKind = 'c';
        break;
      }
      case 'q':
      case 't': {
        // Without a quadratic just before, a smooth one takes the current point as its control.
        // After "M0 0 Q10 10 20 0", "T40 0" reflects (10, 10) about (20, 0) and gets (30, -10). As
        // for the cubic form, a control at 30 between ends 0 and 60 gives cubic controls at 20 and
        // 40.
        const QPointF q =
            kind == 'q' ? point(0) : (lastCurve_ == 'q' ? 2 * current_ - lastControl_ : current_);
        const QPointF p = kind == 'q' ? point(2) : point(0);
        // The same curve as a cubic: each control point two thirds of the way to q.
        push(Element::cubic, current_ + (q - current_) * (2.0 / 3.0), p + (q - p) * (2.0 / 3.0), p);
        current_ = p;
        nextControl = q;
        curveKind = 'q';
        break;
      }
      case 'a': {
        const QPointF p = point(5);
        arc(args_[0], args_[1], args_[2], args_[3] != 0, args_[4] != 0, p);
        current_ = p;
        break;
      }
      case 'z':
        // A repeated close adds nothing, but the current point still returns to the contour's
        // start.
        if (!afterClose_) elements_.push_back({Element::close, {}, {}, {}});
        current_ = start_;
        afterClose_ = true;
        break;
    }
    // Every other command stores 0 here, so a smooth curve reflects only a control point left by
    // its own kind of curve directly before it.
    lastCurve_ = curveKind;
    lastControl_ = nextControl;
    for (std::size_t i = before; i < elements_.size(); ++i) {
      const Element& e = elements_[i];
      if (!finitePoint(e.p) || !finitePoint(e.c1) || !finitePoint(e.c2))
        return fail(at, "path coordinates out of range");
    }
    return std::nullopt;
  }

  // An elliptical arc from the current point to p, converted from its end points to its centre
  // and angles and then into cubics of at most a quarter turn.
  void arc(double rx, double ry, double rotationDegrees, bool large, bool sweep, QPointF p) {
    const QPointF from = current_;
    if (from == p) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
      push(Element::line, {}, {}, p);
      return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx2 = (from.x() - p.x()) / 2, dy2 = (from.y() - p.y()) / 2;
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;
    // Radii too small to reach the end point grow just enough.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // From (0, 0) to (20, 0) with both radii 5, lambda is 100 / 25 = 4, so the radii double to 10
    // and the centre falls midway. One factor for both keeps the ellipse's proportions.
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double numerator = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    // When the radii only just reach, rounding can make the numerator slightly negative; without
    // the clamp the root would be NaN.
    double coefficient = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses pass through both end points; the sign picks the centre. From (0, 0) to (10,
    // 10) with radii 10, small and swept, the coefficient is +1 and the centre (0, 10).
    if (large == sweep) coefficient = -coefficient;
    const double cxp = coefficient * rx * y1 / ry;
    const double cyp = -coefficient * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x() + p.x()) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y() + p.y()) / 2;
    const auto angle = [](double ux, double uy, double vx, double vy) {
      return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
    const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    const double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // atan2 gives the shorter way round, between -pi and pi. A full turn is added or taken where
    // that runs against the sweep direction.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    // The small tolerance keeps a quarter turn that rounding left slightly too long from being
    // split in two.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / segments;
    // Handle length, in units of the tangent, for a cubic that follows an arc of `step` radians;
    // for a quarter turn it is about 0.5523. It takes the sign of `step`, so it also serves arcs
    // running backwards.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto at = [&](double a) {
      return QPointF(cx + rx * cosPhi * std::cos(a) - ry * sinPhi * std::sin(a),
                     cy + rx * sinPhi * std::cos(a) + ry * cosPhi * std::sin(a));
    };
    const auto tangent = [&](double a) {
      return QPointF(-rx * cosPhi * std::sin(a) - ry * sinPhi * std::cos(a),
                     -rx * sinPhi * std::sin(a) + ry * cosPhi * std::cos(a));
    };
    double a = theta;
    QPointF start = from;
    for (int i = 0; i < segments; ++i) {
      const double b = a + step;
      // The last piece ends on the given point itself, not on a computed one, so rounding leaves
      // no gap before the next command.
      const QPointF end = i + 1 == segments ? p : at(b);
      push(Element::cubic, start + k * tangent(a), end - k * tangent(b), end);
      start = end;
      a = b;
    }
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  // Seven is the largest count, that of an arc.
  double args_[7] = {};
  std::vector<Element> elements_;
  QPointF current_, start_, lastControl_;
  char lastCurve_ = 0;
  bool afterClose_ = false;
};

}  // namespace

std::optional<SvgPathError> parseSvgPath(std::string_view data, PathSink& sink) {
  Parser parser(data);
  if (auto error = parser.run()) return error;
  for (const Element& e : parser.elements()) {
    switch (e.kind) {
      case Element::move:
        sink.moveTo(e.p);
        break;
      case Element::line:
        sink.lineTo(e.p);
        break;
      case Element::cubic:
        sink.cubicTo(e.c1, e.c2, e.p);
        break;
      case Element::close:
        sink.close();
        break;
    }
  }
  return std::nullopt;
}

// `error` is written only on failure; after a success it keeps what it held.
std::optional<QPainterPath> svgPathToPainterPath(std::string_view data, SvgPathError* error) {
  QPainterPath path;
  PathWriter writer(path);
  if (auto failure = parseSvgPath(data, writer)) {
    if (error) *error = *failure;
    return std::nullopt;
  }
  return path;
}

}  // namespace tw::ui
