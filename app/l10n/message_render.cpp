/*
 * Turns a message's segment list into text by walking it in order and appending to one string.
 * Plural segments pick a form by the count and recurse into it with the same arguments and locale,
 * so a form can hold literals, arguments and further plurals. A missing or non-numeric argument
 * throws, and the partly built text is lost with it.
 */
#include "l10n/message_render.h"

#include "l10n/plural_rules.h"

#include <string>

namespace tw::l10n {
namespace {

void append(QString& out, const SegmentList& list, std::span<const MessageArg> args,
            std::string_view locale) {
  for (std::uint16_t i = 0; i < list.size; ++i) {
    const Segment& seg = list.data[i];
    switch (seg.kind) {
      case Segment::Kind::Literal:
        out.append(QStringView(seg.text.data(), static_cast<qsizetype>(seg.text.size())));
        break;
      case Segment::Kind::Argument:
        // Arguments count from 0: with two given, index 2 throws. Surplus arguments are ignored.
        if (seg.arg >= args.size())
          throw MessageArgumentError("message argument " + std::to_string(seg.arg) + " is missing");
        out.append(args[seg.arg].toText());
        break;
      case Segment::Kind::Plural: {
        if (seg.arg >= args.size())
          throw MessageArgumentError("plural count " + std::to_string(seg.arg) + " is missing");
        auto count = args[seg.arg].number();
        if (!count)
          throw MessageArgumentError("plural count " + std::to_string(seg.arg) +
                                     " is not a number");
        // Argument indexes inside the form still refer to the whole message's arguments, so a form
        // can print its own count.
        append(out, choosePluralForm(*seg.plural, locale, *count), args, locale);
        break;
      }
    }
  }
}

}  // namespace

QString renderMessage(const Message& message, std::span<const MessageArg> args,
                      std::string_view pluralLocale) {
  QString out;
  append(out, message.segments, args, pluralLocale);
  return out;
}

}  // namespace tw::l10n
