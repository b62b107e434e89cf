#include "base/indexing.h"

#include <algorithm>
#include <cstring>

namespace tw {
namespace {

const std::string kDigitsText = Indexing::kDigits;
const char kZero = '0';
const char kLast = 'z';

int digitOf(char c) {
  const auto pos = kDigitsText.find(c);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Length of the integer part announced by its head: "a".."z" 2..27, "A".."Z" 27..2.
size_t integerLength(char head) {
  if (head >= 'a' && head <= 'z') return static_cast<size_t>(head - 'a' + 2);
  if (head >= 'A' && head <= 'Z') return static_cast<size_t>('Z' - head + 2);
  throw OrderKeyException(std::string("Invalid order key head: ") + head);
}

std::string integerPart(const std::string& key) {
  const size_t length = integerLength(key.empty() ? '\0' : key[0]);
  if (length > key.size()) throw OrderKeyException("Invalid order key: " + key);
  return key.substr(0, length);
}

void validateInteger(const std::string& integer) {
  if (integer.empty() || integer.size() != integerLength(integer[0])) {
    throw OrderKeyException("Invalid integer part of order key: " + integer);
  }
}

const std::string& smallestInteger() {
  static const std::string value = "A" + std::string(26, kZero);
  return value;
}

void validateKey(const std::string& key) {
  if (key.empty()) throw OrderKeyException("Invalid order key head: ");
  if (key == smallestInteger()) throw OrderKeyException("Invalid order key: " + key);
  const std::string integer = integerPart(key);
  for (char c : key) {
    if (digitOf(c) < 0) throw OrderKeyException("Invalid order key: " + key);
  }
  const std::string fraction = key.substr(integer.size());
  if (!fraction.empty() && fraction.back() == kZero)
    throw OrderKeyException("Invalid order key: " + key);
}

// A fraction strictly between a and b ("" / none = the ends); neither may end in the zero digit.
std::string midpoint(const std::string& a, const std::optional<std::string>& b) {
  if (b) {
    size_t n = 0;
    while ((n < a.size() ? a[n] : kZero) == (n < b->size() ? (*b)[n] : '\x01')) ++n;
    if (n > 0) return b->substr(0, n) + midpoint(a.substr(std::min(n, a.size())), b->substr(n));
  }
  const int digitA = a.empty() ? 0 : digitOf(a[0]);
  const int digitB = b ? digitOf((*b)[0]) : static_cast<int>(kDigitsText.size());
  if (digitB - digitA > 1) {
    const int mid = (digitA + digitB + 1) / 2;
    return std::string(1, kDigitsText[static_cast<size_t>(mid)]);
  }
  if (b && b->size() > 1) return b->substr(0, 1);
  return std::string(1, kDigitsText[static_cast<size_t>(digitA)]) +
         midpoint(a.empty() ? std::string() : a.substr(1), std::nullopt);
}

std::optional<std::string> incrementInteger(const std::string& x) {
  validateInteger(x);
  const char head = x[0];
  std::string digits = x.substr(1);
  bool carry = true;
  for (size_t i = digits.size(); carry && i-- > 0;) {
    const int d = digitOf(digits[i]) + 1;
    if (d == static_cast<int>(kDigitsText.size())) {
      digits[i] = kZero;
    } else {
      digits[i] = kDigitsText[static_cast<size_t>(d)];
      carry = false;
    }
  }
  if (!carry) return head + digits;
  if (head == 'Z') return std::string("a") + kZero;
  if (head == 'z') return std::nullopt;
  const char next = static_cast<char>(head + 1);
  if (next > 'a')
    digits.push_back(kZero);
  else
    digits.pop_back();
  return next + digits;
}

std::optional<std::string> decrementInteger(const std::string& x) {
  validateInteger(x);
  const char head = x[0];
  std::string digits = x.substr(1);
  bool borrow = true;
  for (size_t i = digits.size(); borrow && i-- > 0;) {
    const int d = digitOf(digits[i]) - 1;
    if (d == -1) {
      digits[i] = kLast;
    } else {
      digits[i] = kDigitsText[static_cast<size_t>(d)];
      borrow = false;
    }
  }
  if (!borrow) return head + digits;
  if (head == 'a') return std::string("Z") + kLast;
  if (head == 'A') return std::nullopt;
  const char next = static_cast<char>(head - 1);
  if (next < 'Z')
    digits.push_back(kLast);
  else
    digits.pop_back();
  return next + digits;
}

}  // namespace

std::string Indexing::generateKeyBetween(const std::optional<std::string>& a,
                                         const std::optional<std::string>& b) const {
  if (a) validateKey(*a);
  if (b) validateKey(*b);
  if (a && b && *a >= *b) {
    throw OrderKeyException("Second order key must be greater than the first: " + *a + ", " + *b);
  }
  if (!a) {
    if (!b) return std::string("a") + kZero;
    const std::string ib = integerPart(*b);
    const std::string fb = b->substr(ib.size());
    if (ib == smallestInteger()) return ib + midpoint("", fb);
    if (ib < *b) return ib;
    auto lower = decrementInteger(ib);
    if (!lower) throw OrderKeyException("Invalid order key: " + *b);
    return *lower;
  }
  const std::string ia = integerPart(*a);
  const std::string fa = a->substr(ia.size());
  if (!b) {
    auto higher = incrementInteger(ia);
    return higher ? *higher : ia + midpoint(fa, std::nullopt);
  }
  const std::string ib = integerPart(*b);
  const std::string fb = b->substr(ib.size());
  if (ia == ib) return ia + midpoint(fa, fb);
  auto higher = incrementInteger(ia);
  if (!higher) throw OrderKeyException("Invalid order key: " + *a);
  if (*higher < *b) return *higher;
  return ia + midpoint(fa, std::nullopt);
}

std::vector<std::string> Indexing::generateNKeysBetween(const std::optional<std::string>& a,
                                                        const std::optional<std::string>& b,
                                                        int n) const {
  std::vector<std::string> keys;
  if (n < 1) return keys;
  keys.reserve(static_cast<size_t>(n));
  if (!b) {
    std::optional<std::string> previous = a;
    for (int i = 0; i < n; ++i) {
      keys.push_back(generateKeyBetween(previous, std::nullopt));
      previous = keys.back();
    }
    return keys;
  }
  std::optional<std::string> upper = b;
  for (int i = 0; i < n; ++i) {
    keys.push_back(generateKeyBetween(a, upper));
    upper = keys.back();
  }
  std::reverse(keys.begin(), keys.end());
  return keys;
}

const Indexing& Indexing::instance() {
  static const Indexing value;
  return value;
}

}  // namespace tw
