/*
 * Holds the input rules as free functions without state; the InputRules methods adapt them for
 * QML, turning a negative length or a false flag into an empty optional.
 */
#include "ui/input/input_rules.h"

#include <algorithm>

#include "ui/button/tonal_button_size.h"

namespace tw::ui {

QString applyInputFormat(const QString& text, const InputFormat& format) {
  QString out;
  out.reserve(text.size());
  int characters = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (format.digitsOnly && !(text[i] >= u'0' && text[i] <= u'9')) {
      // Skips the low half too, so that a rejected pair is passed over as one character.
      if (pair) ++i;
      continue;
    }
    // Checked after the digit filter, so dropped characters do not use up the limit: "1a2b34" with
    // digitsOnly and a limit of 3 gives "123".
    if (format.maxLength && characters >= *format.maxLength) break;
    out += text[i];
    if (pair) out += text[++i];
    ++characters;
  }
  return out;
}

InputDialogFirstAction inputDialogFirstAction(const QString& text,
                                              const std::optional<QString>& resetValue) {
  return resetValue && text != *resetValue ? InputDialogFirstAction::reset
                                           : InputDialogFirstAction::cancel;
}

SearchTrailing searchTrailing(bool empty, bool hasTrailing) {
  if (empty && !hasTrailing) return {false, 0, 12};
  return {!empty, empty ? 8.0 : 0.0, 0};
}

LoupePlacement loupePlacement(const QRectF& caret, QPointF gesture, double screenWidth) {
  const double c = caret.center().y();
  // Follows a finger below the caret by a tenth of the distance, never above the caret's centre.
  const double reference = std::max(c, c - (c - gesture.y()) / 10);
  // Keeps 10 free at either side of the screen. The inner max holds the upper bound at 10 or more
  // on a narrow screen, since std::clamp needs its bounds in order.
  const double left = std::clamp(gesture.x() - kLoupeWidth / 2, 10.0,
                                 std::max(screenWidth - 10 - kLoupeWidth, 10.0));
  // With the caret's centre at 200 and the finger at 300, the reference is 210, the top 136.5 and
  // the focal shift -10.
  return {QPointF(left, reference - kLoupeHeight - kLoupeLift), c - reference};
}

double InputRules::barHeight() const { return tonalButtonSide(TonalButtonSize::bar); }

QString InputRules::format(const QString& text, bool digitsOnly, int maxLength) const {
  return applyInputFormat(text,
                          {digitsOnly, maxLength < 0 ? std::nullopt : std::optional(maxLength)});
}

bool InputRules::offersReset(const QString& text, bool hasResetValue,
                             const QString& resetValue) const {
  return inputDialogFirstAction(text, hasResetValue ? std::optional(resetValue) : std::nullopt) ==
         InputDialogFirstAction::reset;
}

}  // namespace tw::ui

#include "moc_input_rules.cpp"
