#include "l10n/message_arg.h"

#include <charconv>
#include <cmath>

namespace tw::l10n {

std::optional<double> MessageArg::number() const {
  switch (kind_) {
    case Kind::Integer:
      return static_cast<double>(integer_);
    case Kind::Real:
      return real_;
    case Kind::Text:
      break;
  }
  return std::nullopt;
}

QString MessageArg::toText() const {
  switch (kind_) {
    case Kind::Integer:
      return QString::number(integer_);
    case Kind::Real: {
      // 9.007e15 is where doubles stop holding every integer; below it a whole value prints as one.
      if (std::isfinite(real_) && real_ == std::trunc(real_) && std::fabs(real_) < 9.007e15)
        return QString::number(static_cast<std::int64_t>(real_));
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, real_);
      return QString::fromLatin1(buf, res.ptr - buf);
    }
    case Kind::Text:
      return text_;
  }
  return {};
}

}  // namespace tw::l10n
