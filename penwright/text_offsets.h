// TextOffsets: conversions between UTF-16 indexes (how QString indexes text) and Unicode scalar
// offsets (how the rope and the whole editor index text). Only paragraph layout and the input
// method speak UTF-16; everything else in the editor counts scalars.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

namespace tw::penwright {

// A high surrogate directly followed by a low one is one scalar; any other unit, an unpaired
// surrogate included, is one scalar of its own.
namespace TextOffsets {

// The UTF-16 index `scalars` scalars into the text; at or past the end gives the text's length.
int toUtf16Offset(QStringView text, int scalars);
// The UTF-16 index reached by stepping `count` scalars forward from `from`, never past the end.
int utf16After(QStringView text, int from, int count);
// The scalars that start before `index` (a pair split by the index counts once).
int toScalarOffset(QStringView text, int index);
// The text's length in scalars.
int scalarLength(QStringView text);
// The substring between two scalar offsets; a negative end means the text's end.
QString scalarSubstring(QStringView text, int start, int end = -1);
// Each UTF-16 range as scalar offsets, packed start0, end0, start1, end1, … Ascending,
// non-overlapping ranges cost one pass over the text.
std::vector<std::int32_t> toScalarRanges(QStringView text,
                                         const std::vector<std::pair<int, int>>& ranges);

}  // namespace TextOffsets

}  // namespace tw::penwright
