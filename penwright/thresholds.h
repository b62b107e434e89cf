// Sizes from which the editor moves work off the UI loop or splits it, shared by its parts.
#pragma once

#include <cstddef>

namespace tw::penwright {

// Texts of this many UTF-16 units (or scalars) and more are encoded and decoded on a worker.
inline constexpr int kBackgroundTextSize = 0x20000;
// Up to this many bytes build a rope in one native call; beyond, an upload of chunks this size.
inline constexpr std::size_t kSingleCallBytes = 0x40000;
inline constexpr std::size_t kUploadChunkBytes = 0x40000;
// Lines fetched at once for completion sources.
inline constexpr int kLinesChunk = 256;
// Entries the line-edit log keeps.
inline constexpr int kLineEditLogSize = 256;
// Without wrapping, a line longer than this many scalars is shown cut, with a marker, until the
// caret or a press goes past the cut.
inline constexpr int kCutLineScalars = 10000;
// A shown line longer than this is laid out and painted in slices around the view, without
// colours, and never laid out whole.
inline constexpr int kSliceLineUnits = 4096;

}  // namespace tw::penwright
