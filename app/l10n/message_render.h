// Builds a message's text in one pass: literals, arguments in any order and plural forms.
#pragma once

#include "l10n/message_arg.h"
#include "l10n/message_table.h"

#include <QString>

#include <span>
#include <stdexcept>
#include <string_view>

namespace tw::l10n {

// Arguments that do not fit a message: too few, or a text where a count chooses the form.
class MessageArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// `pluralLocale` names the locale whose plural rule chooses among forms.
QString renderMessage(const Message& message, std::span<const MessageArg> args,
                      std::string_view pluralLocale);

}  // namespace tw::l10n
