/*
 * Converts between UTF-16 indexes and scalar counts by walking the text one scalar at a time, so
 * the cost grows with the distance walked. All walks advance by stepAt, which makes them agree on
 * what one scalar is. Out-of-range positions are clamped to the text instead of being rejected.
 */
#include "penwright/text_offsets.h"

#include <algorithm>

namespace tw::penwright::TextOffsets {

namespace {

// Units taken by the scalar that starts at i.
inline int stepAt(QStringView text, int i) {
  // The bounds test comes before text[i + 1] is read, so a high surrogate that ends the text
  // counts as one unit.
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return 2;
  return 1;
}

}  // namespace

int toUtf16Offset(QStringView text, int scalars) { return utf16After(text, 0, scalars); }

int utf16After(QStringView text, int from, int count) {
  const int n = static_cast<int>(text.size());
  int i = std::clamp(from, 0, n);
  for (int k = 0; k < count && i < n; ++k) i += stepAt(text, i);
  return std::min(i, n);
}

int toScalarOffset(QStringView text, int index) {
  const int n = static_cast<int>(text.size());
  const int stop = std::clamp(index, 0, n);
  int scalars = 0;
  for (int i = 0; i < stop; i += stepAt(text, i)) ++scalars;
  return scalars;
}

int scalarLength(QStringView text) { return toScalarOffset(text, static_cast<int>(text.size())); }

QString scalarSubstring(QStringView text, int start, int end) {
  const int from = toUtf16Offset(text, std::max(start, 0));
  const int to = end < 0 ? static_cast<int>(text.size()) : utf16After(text, from, end - start);
  if (to <= from) return {};
  return text.mid(from, to - from).toString();
}

std::vector<std::int32_t> toScalarRanges(QStringView text,
                                         const std::vector<std::pair<int, int>>& ranges) {
  std::vector<std::int32_t> out;
  out.reserve(ranges.size() * 2);
  const int n = static_cast<int>(text.size());
  int pos = 0;      // UTF-16 position reached
  int scalars = 0;  // scalars that start before pos
  auto scalarAt = [&](int index) {
    index = std::clamp(index, 0, n);
    // A step over a split pair overshoots: with a pair at 0, index 1 leaves pos at 2, and asking
    // for 1 again restarts and still gives 1.
    if (index < pos) pos = scalars = 0;  // a boundary behind us: start over
    while (pos < index) {
      pos += stepAt(text, pos);
      ++scalars;
    }
    return scalars;
  };
  for (const auto& [start, end] : ranges) {
    out.push_back(scalarAt(start));
    out.push_back(scalarAt(end));
  }
  return out;
}

}  // namespace tw::penwright::TextOffsets
