/*
 * Subtracts one list of address blocks from another and writes the rest as CIDR texts. Each text
 * becomes an inclusive numeric range, IPv4 and IPv6 apart, both held in 128 bits. The ranges are
 * merged, subtracted in one ascending walk, then cut back into aligned blocks. Merging must come
 * first, since the subtraction relies on sorted, disjoint input.
 */
#include "base/cidr.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace tw {

namespace {

using U128 = unsigned __int128;

struct Block {
  bool v6 = false;
  // Both ends are inclusive, so the last address of IPv6 still fits in 128 bits.
  U128 first = 0;
  U128 last = 0;
};

struct Range {
  U128 first;
  U128 last;
};

U128 maxOf(bool v6) { return v6 ? ~U128(0) : U128(0xffffffffu); }

std::optional<Block> parseBlock(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= text.size())
    return std::nullopt;
  std::string_view prefixText = text.substr(slash + 1);
  // Decimal without leading zeros, as an address's octets are written.
  if (prefixText.size() > 3 || (prefixText.size() > 1 && prefixText.front() == '0') ||
      !std::all_of(prefixText.begin(), prefixText.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int prefix = 0;
  std::from_chars(prefixText.data(), prefixText.data() + prefixText.size(), prefix);
  // `inet_pton` needs a terminated string, which a view doesn't promise.
  std::string address(text.substr(0, slash));
  Block b;
  unsigned char bytes[16];
  if (inet_pton(AF_INET, address.c_str(), bytes) == 1) {
    if (prefix > 32) return std::nullopt;
    U128 v =
        (U128(bytes[0]) << 24) | (U128(bytes[1]) << 16) | (U128(bytes[2]) << 8) | U128(bytes[3]);
    U128 hostMask = prefix == 0 ? U128(0xffffffffu) : (U128(1) << (32 - prefix)) - 1;
    b.first = v & ~hostMask & U128(0xffffffffu);
    b.last = b.first | hostMask;
    return b;
  }
  if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) {
    if (prefix > 128) return std::nullopt;
    U128 v = 0;
    for (unsigned char byte : bytes) v = (v << 8) | byte;
    // Prefix 0 is handled apart because shifting a 128-bit value by 128 is undefined.
    U128 hostMask = prefix == 0 ? ~U128(0) : (U128(1) << (128 - prefix)) - 1;
    b.v6 = true;
    b.first = v & ~hostMask;
    b.last = b.first | hostMask;
    return b;
  }
  return std::nullopt;
}

// Sorts and joins overlapping and adjacent ranges.
std::vector<Range> merge(std::vector<Range> ranges) {
  std::sort(ranges.begin(), ranges.end(),
            [](const Range& a, const Range& b) { return a.first < b.first; });
  std::vector<Range> out;
  for (const auto& r : ranges) {
    // Adjacency is tested with `first - 1`, as `last + 1` would wrap at the top IPv6 address. The
    // subtraction is reached only when `first` is above `last`, so it can't go below zero.
    if (!out.empty() && (r.first <= out.back().last || r.first - 1 == out.back().last)) {
      out.back().last = std::max(out.back().last, r.last);
    } else {
      out.push_back(r);
    }
  }
  return out;
}

// Both lists must be sorted and disjoint, so `j` never moves back. Taking 64-127 out of 0-255
// emits 0-63, moves the start to 128 and finally emits 128-255.
std::vector<Range> subtract(const std::vector<Range>& include, const std::vector<Range>& exclude) {
  std::vector<Range> out;
  size_t j = 0;
  for (Range r : include) {
    bool alive = true;
    while (j < exclude.size() && exclude[j].last < r.first) ++j;
    for (size_t k = j; k < exclude.size() && exclude[k].first <= r.last; ++k) {
      const Range& x = exclude[k];
      if (x.first > r.first) out.push_back({r.first, x.first - 1});
      if (x.last >= r.last) {
        alive = false;
        break;
      }
      // No wrap here: `x.last` is below `r.last`.
      r.first = x.last + 1;
    }
    if (alive) out.push_back(r);
  }
  return out;
}

std::string format(bool v6, U128 address, int prefix) {
  char buf[INET6_ADDRSTRLEN];
  if (v6) {
    unsigned char bytes[16];
    // Filled from the last byte backwards, giving the network order `inet_ntop` expects.
    for (int i = 15; i >= 0; --i) {
      bytes[i] = static_cast<unsigned char>(address & 0xff);
      address >>= 8;
    }
    inet_ntop(AF_INET6, bytes, buf, sizeof buf);
  } else {
    unsigned char bytes[4] = {
        static_cast<unsigned char>(address >> 24), static_cast<unsigned char>(address >> 16),
        static_cast<unsigned char>(address >> 8), static_cast<unsigned char>(address)};
    inet_ntop(AF_INET, bytes, buf, sizeof buf);
  }
  return std::string(buf) + "/" + std::to_string(prefix);
}

int trailingZeros(U128 v, int width) {
  // Zero is aligned to any size, and the loop below would never end on it.
  if (v == 0) return width;
  int n = 0;
  while ((v & 1) == 0) {
    v >>= 1;
    ++n;
  }
  return n;
}

// The fewest aligned blocks that cover [first, last] exactly.
void toBlocks(bool v6, Range r, std::vector<std::string>& out) {
  const int width = v6 ? 128 : 32;
  const U128 top = maxOf(v6);
  U128 at = r.first;
  for (;;) {
    int bits = trailingZeros(at, width);
    for (;; --bits) {
      U128 span = bits == 128 ? ~U128(0) : (U128(1) << bits) - 1;
      if (span <= r.last - at) break;
    }
    U128 span = bits == 128 ? ~U128(0) : (U128(1) << bits) - 1;
    out.push_back(format(v6, at, width - bits));
    U128 end = at + span;
    // Returns before `end + 1` could wrap past the top address.
    if (end >= r.last || end == top) return;
    at = end + 1;
  }
}

}  // namespace

bool isCidr(std::string_view text) { return parseBlock(text).has_value(); }

// Texts that don't parse are skipped. The result lists IPv4 before IPv6, each in ascending order.
std::vector<std::string> subtractCidrs(const std::vector<std::string>& included,
                                       const std::vector<std::string>& excluded) {
  // Indexed by the `v6` flag: 0 holds IPv4, 1 holds IPv6.
  std::vector<Range> inc[2], exc[2];
  for (const auto& t : included)
    if (auto b = parseBlock(t)) inc[b->v6].push_back({b->first, b->last});
  for (const auto& t : excluded)
    if (auto b = parseBlock(t)) exc[b->v6].push_back({b->first, b->last});
  std::vector<std::string> out;
  for (int fam = 0; fam < 2; ++fam) {
    bool v6 = fam == 1;
    if (inc[fam].empty()) inc[fam].push_back({0, maxOf(v6)});
    for (const auto& r : subtract(merge(inc[fam]), merge(exc[fam]))) toBlocks(v6, r, out);
  }
  return out;
}

}  // namespace tw
