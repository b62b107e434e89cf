// SyntaxHighlighter: colours the code editor line by line with the language's own tokenizer and
// keeps the result of every line text it has coloured. The cache is keyed by the text, not the
// line number: equal lines share one entry and entries survive edits elsewhere. It is no LRU:
// at 8000 entries it is emptied whole before the next one goes in. Texts longer than 4096
// UTF-16 units are never tokenized and always paint plain. A tokenizer that throws gives the
// whole line in the base style; nothing is reported.
//
// Use from the text area (UI thread only):
//   SyntaxHighlighter h(SyntaxLanguage::yaml, editorHighlightTheme(dark, lang, fg, bg), base);
//   layout.setHighlighter(&h);                  // paragraphs ask formats(text, now)
//   h.setSpansReady([this] { update(); });       // a background batch filled the cache
//   h.preHighlightLines(paintedLines, lineText); // from the paint pass, at most one runs
// Replace the highlighter (dispose the old one) when the text style, theme or language change.
#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "penwright/code_area/paragraph.h"
#include "penwright/syntax/highlight_theme.h"
#include "penwright/syntax/syntax_token.h"
#include "platform/async/future.h"

namespace tw::penwright {

// One line's coloured result: the tokens and the formats painting applies (UTF-16 ranges).
struct LineSpan {
  SyntaxTokens tokens;
  QList<QTextLayout::FormatRange> formats;
};
using LineSpanPtr = std::shared_ptr<const LineSpan>;

class SyntaxHighlighter : public LineHighlighter {
 public:
  static constexpr int kMaxLineLength = 4096;       // UTF-16 units
  static constexpr std::size_t kCacheLimit = 8000;  // entries
  static constexpr int kBackgroundChars = 2000;     // uncached text of one request

  // `base` is the editor's text style (its colour wins over "root" for plain text).
  SyntaxHighlighter(SyntaxLanguage language, HighlightTheme theme, SyntaxStyle base = {});
  // A custom tokenizer, for tests of failures; it must be safe to run on a worker thread.
  SyntaxHighlighter(LineTokenizer tokenizer, HighlightTheme theme, SyntaxStyle base = {});
  ~SyntaxHighlighter() override;
  SyntaxHighlighter(const SyntaxHighlighter&) = delete;
  SyntaxHighlighter& operator=(const SyntaxHighlighter&) = delete;

  // True for a text over the limit (it is never re-requested), else whether it is cached.
  bool hasLineSpan(const QString& text) const override;
  // None for an empty text or one over the limit; the cached entry, else colours it now.
  LineSpanPtr lineSpan(const QString& text);
  // The paragraph seam: `now` colours an uncached text on the spot; otherwise only the cache
  // is read and an uncached line paints plain until a pre-highlight fills it.
  QList<QTextLayout::FormatRange> formats(const QString& text, bool now) override;

  // Colours the distinct uncached texts of the lines: on a worker from 2000 characters of
  // them, else here and now. While one runs, the same pending future is returned. It
  // completes once the texts are cached; spansReady then runs when a worker stored them.
  async::Future<void> preHighlightLines(const std::vector<int>& lines,
                                        const std::function<QString(int)>& lineText);
  void setSpansReady(std::function<void()> fn) { spansReady_ = std::move(fn); }
  bool preHighlightPending() const { return pending_.has_value(); }

  // Empties the cache; a pending pre-highlight stores nothing after it.
  void dispose();
  std::size_t cacheSize() const { return cache_.size(); }
  const HighlightTheme& theme() const { return theme_; }
  // The text colour a plain line paints with: the base colour, else root's, else black.
  QColor plainColor() const;

 private:
  struct Grammar;
  static LineSpanPtr highlightWith(const Grammar& g, const QString& text);
  void remember(const QString& text, LineSpanPtr span);

  std::shared_ptr<const Grammar> grammar_;
  HighlightTheme theme_;
  std::unordered_map<QString, LineSpanPtr> cache_;
  std::optional<async::Future<void>> pending_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  std::function<void()> spansReady_;
};

// Colours one text with a tokenizer and theme, outside any highlighter (workers, benchmarks).
LineSpanPtr highlightLine(const LineTokenizer& tokenizer, const HighlightTheme& resolvedTheme,
                          const SyntaxStyle& base, const QString& text);

}  // namespace tw::penwright
