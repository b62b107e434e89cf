// Line checks: which lines the home page works with, and the probes that tell whether a line
// answers and whether the running proxy carries traffic.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw::connect {

// Exactly one of `line` and `autoGroup` is set; `lines` is never empty.
struct LineTarget {
  std::vector<std::string> lines;
  std::string testUrl;
  std::optional<std::string> line;
  std::optional<std::string> autoGroup;
  bool operator==(const LineTarget&) const = default;
};

inline constexpr std::chrono::milliseconds kLineCheckTimeout{3000};
inline constexpr std::chrono::milliseconds kRaceGrace{300};
inline constexpr std::chrono::milliseconds kCarryProbeGap{1500};
inline constexpr std::chrono::milliseconds kCarryProbeTimeout{5000};
inline constexpr std::chrono::milliseconds kLocalProxyTimeout{5000};

// None in Global mode, without a picker group or candidate lines, or when the picker's choice
// is neither a candidate line nor its automatic group.
std::optional<LineTarget> lineTargetOf(state::Container& container);

// One delay test through the core; the result is recorded for the lines page either way.
// Never fails: a failure of the call is logged and gives false.
async::Future<bool> lineAnswers(state::Container& container, std::string name, std::string testUrl,
                                std::chrono::milliseconds timeout = kLineCheckTimeout);

// True 300 ms after the first line answered, or once all have finished and one answered;
// false once every line failed.
async::Future<bool> raceLines(state::Container& container, const LineTarget& target);

// Probes the chosen line twice or the automatic group three times, 1500 ms apart. Gives true
// as soon as `isCurrent` says the caller moved on.
async::Future<bool> connectionCarries(state::Container& container, LineTarget target,
                                      std::function<bool()> isCurrent);

// A GET of the URL through the local proxy on 127.0.0.1:`port`: true for a status below 400.
// Never fails: a failure is logged and gives false.
async::Future<bool> localProxyCarries(int port, std::string testUrl);

// localProxyCarries, answered by the core's own listener: the core must have counted the
// check's bytes, so another program holding the port cannot pass it. Never fails.
async::Future<bool> coreListenerCarries(state::Container& container, int port, std::string testUrl);

}  // namespace tw::connect
