// Word characters of completion and of word-wise caret steps: ASCII letters, digits and "_",
// and the letters of Hebrew, Arabic, kana, CJK and Hangul, one UTF-16 unit at a time. Units
// outside the basic plane (surrogates) are never word characters.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace tw::penwright::words {

bool isWordChar(char16_t unit);
// A word character that is not an ASCII digit.
bool isWordStartChar(char16_t unit);
inline bool isWordChar(QChar c) { return isWordChar(c.unicode()); }
inline bool isWordStartChar(QChar c) { return isWordStartChar(c.unicode()); }
// The ranges as the body of a regular-expression character class: "\u0030-\u0039\u0041-…".
const QString& wordCharClass();
// Typed text that starts a word: not empty, a word-start first unit and no line break.
bool startsWord(QStringView text);
// The word run that ends at `column` of the line; empty when none does or it starts with a
// digit.
QString wordPrefixAt(QStringView lineText, int column);

}  // namespace tw::penwright::words
