// Generation: a counter that tells a late callback whether it still belongs to the newest run.
#pragma once

#include <cstdint>

namespace tw::async {

// auto g = gen.next(); ... later: if (!gen.isCurrent(g)) return;  // a newer run started
class Generation {
 public:
  using Token = std::uint64_t;
  Token next() { return ++value_; }
  Token current() const { return value_; }
  bool isCurrent(Token t) const { return t == value_; }
  // Invalidates every token handed out so far.
  void invalidate() { ++value_; }

 private:
  Token value_ = 0;
};

}  // namespace tw::async
