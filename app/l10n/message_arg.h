// One argument of a message: a number (kept exact for integers) or a text, with its text form.
#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tw::l10n {

class MessageArg {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  MessageArg(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  template <std::floating_point T>
  MessageArg(T value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
  MessageArg(const QString& text) : kind_(Kind::Text), text_(text) {}
  MessageArg(const char* utf8) : kind_(Kind::Text), text_(QString::fromUtf8(utf8)) {}
  MessageArg(std::string_view utf8)
      : kind_(Kind::Text),
        text_(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {}

  bool isNumber() const { return kind_ != Kind::Text; }
  // The count a plural form is chosen by; none for a text argument.
  std::optional<double> number() const;
  // Plain decimal digits, "-" before a negative number, no grouping; a whole real number has no
  // fraction.
  QString toText() const;

 private:
  enum class Kind { Integer, Real, Text };
  Kind kind_;
  std::int64_t integer_ = 0;
  double real_ = 0;
  QString text_;
};

}  // namespace tw::l10n
