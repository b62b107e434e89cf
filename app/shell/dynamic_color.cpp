/*
 * Asks two optional sources in turn, the palette and then the accent, and folds whatever comes
 * back into one DynamicColors. Each request passes through ask, which turns a missing source or a
 * throw into a future, and then orNone, which logs a failure and turns it into no value. The
 * coroutine therefore has only present or absent values to handle.
 */
#include "shell/dynamic_color.h"

#include "base/common_print.h"
#include "base/compact_error.h"

namespace tw {

namespace {

// Forces the alpha byte to FF and keeps the rest: 0x000F6B57 becomes 0xFF0F6B57.
uint32_t opaque(uint32_t argb) { return argb | 0xFF000000u; }

// Calls outside the coroutine: a failure thrown by the call itself becomes a failed future.
template <class T>
async::Future<std::optional<T>> ask(
    const std::function<async::Future<std::optional<T>>()>& source) {
  if (!source) return async::makeReadyFuture(std::optional<T>());
  try {
    return source();
  } catch (...) {
    return async::makeFailedFuture<std::optional<T>>(std::current_exception());
  }
}

template <class T>
async::Future<std::optional<T>> orNone(async::Future<std::optional<T>> future, const char* what) {
  return future.catchError([what](std::exception_ptr error) {
    commonPrint().log(std::string(what) + compactError(error), LogLevel::warning);
    return std::optional<T>();
  });
}

}  // namespace

// sources is taken by value, so the functions live in the coroutine's frame across both waits.
async::Future<DynamicColors> initDynamicColor(DynamicColorSources sources) {
  auto paletteAsked = orNone(ask(sources.corePalette), "Failed to get core palette: ");
  const std::optional<std::vector<uint32_t>> palette = co_await paletteAsked;
  auto accentAsked = orNone(ask(sources.accentColor), "Failed to get accent color: ");
  const std::optional<uint32_t> accent = co_await accentAsked;
  DynamicColors colors;
  colors.accentColor = accent.value_or(kDefaultAccentColor);
  // A shorter palette leaves both seeds unset, which also keeps indexes 4 and 8 in range.
  if (palette && palette->size() >= kTonalPaletteSize) {
    colors.lightSeed = opaque((*palette)[4]);  // tone 40
    colors.darkSeed = opaque((*palette)[8]);   // tone 80
  }
  co_return colors;
}

}  // namespace tw
