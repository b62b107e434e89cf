/*
 * Lays text out with QTextLayout without drawing it, and reports its size or whether it overflows.
 * Calls build a TextSpec and go through cached(), which runs layOut only on a miss. Size and
 * overflow have separate caches, so asking both about one text lays it out twice. Role heights sit
 * in a third table keyed by role alone, which works because the theme and scale stay as the
 * constructor set them.
 */
#include "ui/text/measure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tw::ui {

Measure::Measure(TextTheme textTheme, double textScale, QLocale locale, QObject* parent)
    : QObject(parent),
      textTheme_(std::move(textTheme)),
      textScale_(textScale),
      locale_(std::move(locale)) {}

size_t Measure::KeyHash::operator()(const Key& k) const {
  // The has_value flags keep an absent limit apart from an explicit -1. Direction needs no flag,
  // since no Qt::LayoutDirection value is negative.
  return qHashMulti(0, k.spec.text, k.spec.style, k.spec.maxLines.value_or(-1),
                    k.spec.maxLines.has_value(),
                    k.spec.direction ? static_cast<int>(*k.spec.direction) : -1,
                    k.maxWidth.value_or(-1.0), k.maxWidth.has_value());
}

template <typename V, typename F>
V Measure::cached(std::unordered_map<Key, V, KeyHash>& cache, const Key& key, F compute) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Clearing comes before the insert: with 512 entries held, the next new key empties the map and
  // is then stored alone.
  if (cache.size() >= kCacheLimit) cache.clear();
  V value = compute();
  cache.emplace(key, value);
  return value;
}

Measure::Layout Measure::layOut(const TextSpec& spec, std::optional<double> maxWidth) {
  ++layouts_;
  const QFont font = fontOf(spec.style, textScale_);
  const QFontMetricsF metrics(font);
  // The style's line height is unscaled, so it is multiplied here, while the metrics come from a
  // font already scaled. Size 14, factor 1.5 and scale 2 give 21 * 2 = 42.
  const double lineHeight =
      spec.style.lineHeight() > 0 ? spec.style.lineHeight() * textScale_ : metrics.height();
  QTextLayout layout(spec.text, font);
  QTextOption option;
  option.setTextDirection(spec.direction.value_or(Qt::LeftToRight));
  option.setWrapMode(maxWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  // With no limit, a huge finite width stands in, as a line needs some width set.
  const double width = maxWidth.value_or(std::numeric_limits<double>::max() / 4);
  int lines = 0;
  double widest = 0;
  bool exceeded = false;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // Tested before counting: with a limit of 2, a third valid line sets exceeded and lines stays
    // 2. A limit of 0 or less means no limit.
    if (spec.maxLines && *spec.maxLines > 0 && lines >= *spec.maxLines) {
      exceeded = true;
      break;
    }
    ++lines;
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  // The margin keeps floating-point noise from counting as overflow.
  if (maxWidth && widest > *maxWidth + 1e-6) exceeded = true;
  lines = std::max(lines, 1);
  return {QSizeF(maxWidth ? std::min(widest, *maxWidth) : widest, lines * lineHeight), exceeded};
}

QSizeF Measure::computeTextSize(const TextSpec& spec) {
  const Key key{spec, std::nullopt};
  return cached(sizes_, key, [&] { return layOut(spec, std::nullopt).size; });
}

bool Measure::computeTextIsOverflow(const TextSpec& spec, double maxWidth) {
  const Key key{spec, maxWidth};
  return cached(overflows_, key, [&] { return layOut(spec, maxWidth).exceeded; });
}

double Measure::textHeight(AppTextStyle role) {
  if (auto it = heights_.constFind(static_cast<int>(role)); it != heights_.constEnd()) return *it;
  const double h = computeTextSize(TextSpec{QStringLiteral("X"), textStyleOf(textTheme_, role),
                                            std::nullopt, std::nullopt})
                       .height();
  heights_.insert(static_cast<int>(role), h);
  return h;
}

double Measure::listTwoLineRowHeight() {
  // Two lines plus 20, never under 56: heights of 24 and 20 give 64, while 18 and 14 give 52 and
  // so 56.
  return std::max(textHeight(AppTextStyle::body) + textHeight(AppTextStyle::subheadline) + 20.0,
                  56.0);
}

double Measure::listRowHeight() { return std::max(listTitleHeight() + 20.0, 56.0); }

QSizeF Measure::sizeOf(const QString& text, int role, bool emphasized, int maxLines) {
  // Zero and negative limits both become nullopt, so they share one cache entry.
  return computeTextSize(TextSpec{text, textStyleOf(textTheme_, appTextStyleFrom(role), emphasized),
                                  maxLines > 0 ? std::optional<int>(maxLines) : std::nullopt,
                                  std::nullopt});
}

bool Measure::overflows(const QString& text, int role, double maxWidth, int maxLines) {
  return computeTextIsOverflow(TextSpec{text, textStyleOf(textTheme_, appTextStyleFrom(role)),
                                        std::optional<int>(maxLines), std::nullopt},
                               maxWidth);
}

}  // namespace tw::ui

#include "moc_measure.cpp"
