/*
 * Turns line texts into format ranges and keeps the results by text. The constructor resolves the
 * theme and prepares the formats in an immutable Grammar; lineSpan() colours from it on the
 * calling thread, while preHighlightLines() hands a large batch to a worker that gets only the
 * Grammar and the texts. Both store through remember(). generation_ guards a batch's results: its
 * lifetime shows whether the highlighter still exists, its number whether dispose() ran meanwhile.
 */
#include "penwright/syntax/syntax_highlighter.h"

#include <QFont>
#include <QSet>
#include <QStringList>

#include "platform/async/worker_pool.h"

namespace tw::penwright {

// What a worker needs to colour texts on its own: immutable once made, so a worker may read it.
struct SyntaxHighlighter::Grammar {
  LineTokenizer tokenizer;
  HighlightTheme theme;  // resolved
  SyntaxStyle base;
  // Formats made once for the scopes the tokenizers name (compared by address).
  std::vector<std::pair<const char*, QTextCharFormat>> known;
  SyntaxStyle plainStyle;
  QTextCharFormat plain;
};

namespace {

// The colour falls back from the style to root and then to black, so a foreground is always set
// and plainColor() can read it back. Unset italic and bold are left out of the format, whereas an
// explicit false is written.
QTextCharFormat syntaxFormat(const SyntaxStyle& s, const HighlightTheme& theme) {
  QTextCharFormat f;
  QColor color = s.color;
  if (!color.isValid())
    if (auto root = theme.find(QStringLiteral("root")); root != theme.end())
      color = root->second.color;
  f.setForeground(color.isValid() ? color : QColor(Qt::black));
  if (s.italic) f.setFontItalic(*s.italic);
  if (s.bold) f.setFontWeight(*s.bold ? QFont::Bold : QFont::Normal);
  return f;
}

// The style of text outside any token: the base style over root's.
SyntaxStyle plainSyntaxStyle(const HighlightTheme& theme, const SyntaxStyle& base) {
  SyntaxStyle root;
  if (auto it = theme.find(QStringLiteral("root")); it != theme.end()) {
    root = it->second;
    root.background = QColor();
  }
  return root.merged(base);
}

// The list saves time only: a scope missing here still gets its format through scopeFormat(),
// worked out again for each token.
const char* const kKnownScopes[] = {scope::comment,       scope::string,
                                    scope::number,        scope::literal,
                                    scope::keyword,       scope::attr,
                                    scope::bullet,        scope::meta,
                                    scope::type,          scope::variable,
                                    scope::regexp,        scope::subst,
                                    scope::builtIn,       scope::variableLanguage,
                                    scope::titleFunction, scope::titleClass,
                                    scope::property};

// The scope's style goes over the plain one, so a style that sets only a colour keeps the base's
// bold or italic. A name absent from the theme paints plain; a dotted name is looked up whole.
QTextCharFormat scopeFormat(const HighlightTheme& theme, const SyntaxStyle& plain,
                            const QTextCharFormat& plainFormat, const char* name) {
  const auto style = theme.find(QLatin1String(name));
  return style == theme.end() ? plainFormat : syntaxFormat(plain.merged(style->second), theme);
}

// Tokens to formats covering the whole line; `format` gives a scope's format.
template <class Format>
LineSpanPtr buildSpan(const LineTokenizer& tokenizer, const QString& text,
                      const QTextCharFormat& plainFormat, Format&& format) {
  if (text.isEmpty()) return nullptr;
  auto span = std::make_shared<LineSpan>();
  const int n = static_cast<int>(text.size());
  try {
    span->tokens = tokenizer(QStringView(text));
  } catch (...) {
    // A tokenizer that fails shows the line plain.
    span->tokens.clear();
    span->formats = {{0, n, plainFormat}};
    return span;
  }
  int at = 0;
  for (const SyntaxToken& t : span->tokens) {
    // Clamping cuts off what an earlier token already covered: with at = 5, a token of start 3 and
    // length 4 is painted from 5 to 7.
    const int start = std::clamp(t.start, at, n);
    const int end = std::clamp(t.start + t.length, start, n);
    if (start > at) span->formats.push_back({at, start - at, plainFormat});
    if (end <= start) continue;
    span->formats.push_back({start, end - start, format(t.scope)});
    at = end;
  }
  if (at < n) span->formats.push_back({at, n - at, plainFormat});
  return span;
}

}  // namespace

// The theme must already have gone through resolveHighlightTheme(); it is not resolved here.
LineSpanPtr highlightLine(const LineTokenizer& tokenizer, const HighlightTheme& theme,
                          const SyntaxStyle& base, const QString& text) {
  const SyntaxStyle plain = plainSyntaxStyle(theme, base);
  const QTextCharFormat plainFormat = syntaxFormat(plain, theme);
  return buildSpan(tokenizer, text, plainFormat,
                   [&](const char* name) { return scopeFormat(theme, plain, plainFormat, name); });
}

SyntaxHighlighter::SyntaxHighlighter(SyntaxLanguage language, HighlightTheme theme,
                                     SyntaxStyle base)
    : SyntaxHighlighter(tokenizerFor(language), std::move(theme), base) {}

SyntaxHighlighter::SyntaxHighlighter(LineTokenizer tokenizer, HighlightTheme theme,
                                     SyntaxStyle base)
    : theme_(std::move(theme)) {
  auto g = std::make_shared<Grammar>();
  g->tokenizer = std::move(tokenizer);
  // theme_ keeps the theme as given, for theme(), while colouring uses the resolved copy. The
  // order below matters: plainStyle needs the resolved theme, plain needs plainStyle, and the
  // known formats need all three.
  g->theme = resolveHighlightTheme(theme_);
  g->base = base;
  g->plainStyle = plainSyntaxStyle(g->theme, base);
  g->plain = syntaxFormat(g->plainStyle, g->theme);
  for (const char* name : kKnownScopes)
    g->known.emplace_back(name, scopeFormat(g->theme, g->plainStyle, g->plain, name));
  grammar_ = std::move(g);
}

LineSpanPtr SyntaxHighlighter::highlightWith(const Grammar& g, const QString& text) {
  return buildSpan(g.tokenizer, text, g.plain, [&g](const char* name) {
    // Pointers are compared, not characters: the scope constants are inline variables, so each
    // holds one address throughout the program. A tokenizer's own literal misses here and is
    // looked up by name.
    for (const auto& [known, format] : g.known)
      if (known == name) return format;
    return scopeFormat(g.theme, g.plainStyle, g.plain, name);
  });
}

SyntaxHighlighter::~SyntaxHighlighter() = default;

bool SyntaxHighlighter::hasLineSpan(const QString& text) const {
  return text.size() > kMaxLineLength || cache_.contains(text);
}

LineSpanPtr SyntaxHighlighter::lineSpan(const QString& text) {
  if (text.size() > kMaxLineLength) return nullptr;
  if (auto it = cache_.find(text); it != cache_.end()) return it->second;
  LineSpanPtr span = highlightWith(*grammar_, text);
  // An empty text is stored with a null span, so it too counts as cached from then on.
  remember(text, span);
  return span;
}

QList<QTextLayout::FormatRange> SyntaxHighlighter::formats(const QString& text, bool now) {
  LineSpanPtr span;
  if (now) {
    span = lineSpan(text);
  } else if (text.size() <= kMaxLineLength) {
    if (auto it = cache_.find(text); it != cache_.end()) span = it->second;
  }
  return span ? span->formats : QList<QTextLayout::FormatRange>{};
}

void SyntaxHighlighter::remember(const QString& text, LineSpanPtr span) {
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_[text] = std::move(span);
}

async::Future<void> SyntaxHighlighter::preHighlightLines(
    const std::vector<int>& lines, const std::function<QString(int)>& lineText) {
  // The lines of this call are ignored while a batch runs; the caller has to ask again afterwards.
  if (pending_) return *pending_;
  QStringList texts;
  QSet<QString> seen;
  qsizetype total = 0;
  for (const int line : lines) {
    QString text = lineText(line);
    // Duplicates count once towards the threshold: 100 copies of an uncached 60-character line add
    // 60, not 6000.
    if (text.size() > kMaxLineLength || cache_.contains(text) || seen.contains(text)) continue;
    seen.insert(text);
    total += text.size();
    texts.push_back(std::move(text));
  }
  if (total < kBackgroundChars) {
    for (const QString& text : texts) lineSpan(text);
    return async::makeReadyFuture();
  }
  auto work = async::WorkerPool::shared().run(
      [](std::shared_ptr<const Grammar> g, const QStringList& batch) {
        std::vector<LineSpanPtr> spans;
        spans.reserve(batch.size());
        for (const QString& t : batch) spans.push_back(highlightWith(*g, t));
        return spans;
      },
      grammar_, texts);
  // Held weakly so that a running batch does not keep generation_ alive; the continuations may
  // touch members only after the lock succeeds.
  const std::weak_ptr<int> alive = generation_;
  const int generation = *generation_;
  pending_ = work.then([this, alive, generation, texts](const std::vector<LineSpanPtr>& spans) {
                   const auto live = alive.lock();
                   // Disposed meanwhile: the old highlighter's results are not used.
                   if (!live || *live != generation) return;
                   // The worker keeps the order of texts, so the indexes match. Storing comes
                   // before spansReady_, so a repaint it asks for finds the entries.
                   for (qsizetype i = 0; i < texts.size(); ++i) remember(texts[i], spans[i]);
                   if (spansReady_) spansReady_();
                 })
                 .catchError([](std::exception_ptr) {})
                 .whenComplete([this, alive] {
                   // Checks only that the object exists, not its generation: after dispose()
                   // pending_ must still be cleared, or later calls would keep getting this
                   // finished future.
                   if (alive.lock()) pending_.reset();
                 });
  return *pending_;
}

void SyntaxHighlighter::dispose() {
  cache_.clear();
  // A batch started earlier now holds an older number and is discarded. The grammar stays, so
  // lineSpan() still colours and caches afterwards.
  ++*generation_;
}

QColor SyntaxHighlighter::plainColor() const { return grammar_->plain.foreground().color(); }

}  // namespace tw::penwright
