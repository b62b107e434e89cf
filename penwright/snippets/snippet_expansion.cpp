#include "penwright/snippets/snippet_expansion.h"

#include <algorithm>
#include <map>

#include "penwright/text_offsets.h"

namespace tw::penwright {

namespace {

class Expansion {
 public:
  Expansion(const QString& body, const QString& indentation, const QString& tabSpace)
      : body_(body), newLine_(QLatin1Char('\n') + indentation), tabSpace_(tabSpace) {}

  SnippetExpansion run() {
    emitUntil(0, QChar());
    SnippetExpansion out;
    for (const auto& [number, range] : ranges_)
      if (number > 0) out.stops.push_back(range);
    const auto last = ranges_.find(0);
    out.stops.push_back(last != ranges_.end() ? last->second : SnippetRange{length_, length_});
    out.text = std::move(text_);
    return out;
  }

 private:
  void put(const QString& s) {
    text_ += s;
    length_ += TextOffsets::scalarLength(s);
  }

  // Emits from `i` until the closer (a null closer: the end of the body); returns the index of
  // the closer, or the body's length.
  qsizetype emitUntil(qsizetype i, QChar closer) {
    const qsizetype n = body_.size();
    while (i < n) {
      const QChar c = body_[i];
      if (!closer.isNull() && c == closer) return i;
      if (c == QLatin1Char('$')) {
        if (const qsizetype after = stopAt(i); after >= 0) {
          i = after;
          continue;
        }
        put(c);
        ++i;
      } else if (c == QLatin1Char('\\') && i + 1 < n &&
                 QStringLiteral("$}\\").contains(body_[i + 1])) {
        put(body_[i + 1]);
        i += 2;
      } else if (c == QLatin1Char('\n')) {
        put(newLine_);
        ++i;
      } else if (c == QLatin1Char('\t')) {
        put(tabSpace_);
        ++i;
      } else if (c.isHighSurrogate() && i + 1 < n && body_[i + 1].isLowSurrogate()) {
        put(body_.mid(i, 2));
        i += 2;
      } else {
        put(c);
        ++i;
      }
    }
    return n;
  }

  // A stop starting at the "$" at `i`: the index after its form, or -1 when none starts there.
  qsizetype stopAt(qsizetype i) {
    const qsizetype n = body_.size();
    const bool braced = i + 1 < n && body_[i + 1] == QLatin1Char('{');
    qsizetype j = i + (braced ? 2 : 1);
    const qsizetype digits = j;
    while (j < n && body_[j] >= QLatin1Char('0') && body_[j] <= QLatin1Char('9')) ++j;
    if (j == digits) return -1;
    // More digits than an int holds still name one stop: they all sort after the others.
    const int number = j - digits > 9 ? 999'999'999 : body_.mid(digits, j - digits).toInt();
    const int start = length_;
    if (braced) {
      if (j < n && body_[j] == QLatin1Char('}')) {
        ++j;
      } else if (j < n && body_[j] == QLatin1Char(':')) {
        j = emitUntil(j + 1, QLatin1Char('}'));
        if (j < n) ++j;  // past the closer; an unclosed default runs to the end
      } else {
        return -1;
      }
    }
    ranges_.try_emplace(number, SnippetRange{start, length_});
    return j;
  }

  const QString& body_;
  const QString newLine_;
  const QString& tabSpace_;
  QString text_;
  int length_ = 0;
  std::map<int, SnippetRange> ranges_;
};

}  // namespace

SnippetExpansion expandSnippet(const QString& body, const QString& indentation,
                               const QString& tabSpace) {
  return Expansion(body, indentation, tabSpace).run();
}

}  // namespace tw::penwright
