// Emoji spans: a text split into runs of emoji sequences (drawn in the emoji font) and the
// plain stretches between them; for QML through the EmojiSpans singleton.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace tw::ui {

struct EmojiSpan {
  QString text;
  bool emoji = false;
  bool operator==(const EmojiSpan&) const = default;
};

// Emoji sequences: pictographs with their variation selectors, skin tones and joiner chains,
// regional-indicator flags and keycaps. Neighbouring sequences form one run.
std::vector<EmojiSpan> splitEmoji(const QString& text);
// Rich text in which every character of the text is escaped and only the emoji runs carry a
// font change (to `family`, the installed emoji font by default), so nothing in the text itself
// can act as markup.
QString emojiStyledText(const QString& text, const QString& family);
QString emojiStyledText(const QString& text);

class EmojiSpans : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE bool hasEmoji(const QString& text) const;
  Q_INVOKABLE QString styledText(const QString& text) const { return emojiStyledText(text); }
};

}  // namespace tw::ui
