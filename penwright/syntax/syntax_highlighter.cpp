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
};

namespace {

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

}  // namespace

LineSpanPtr highlightLine(const LineTokenizer& tokenizer, const HighlightTheme& theme,
                          const SyntaxStyle& base, const QString& text) {
  if (text.isEmpty()) return nullptr;
  auto span = std::make_shared<LineSpan>();
  const SyntaxStyle plain = plainSyntaxStyle(theme, base);
  const QTextCharFormat plainFormat = syntaxFormat(plain, theme);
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
    const int start = std::clamp(t.start, at, n);
    const int end = std::clamp(t.start + t.length, start, n);
    if (start > at) span->formats.push_back({at, start - at, plainFormat});
    if (end <= start) continue;
    const auto style = theme.find(QLatin1String(t.scope));
    span->formats.push_back(
        {start, end - start,
         style == theme.end() ? plainFormat : syntaxFormat(plain.merged(style->second), theme)});
    at = end;
  }
  if (at < n) span->formats.push_back({at, n - at, plainFormat});
  return span;
}

SyntaxHighlighter::SyntaxHighlighter(SyntaxLanguage language, HighlightTheme theme,
                                     SyntaxStyle base)
    : SyntaxHighlighter(tokenizerFor(language), std::move(theme), base) {}

SyntaxHighlighter::SyntaxHighlighter(LineTokenizer tokenizer, HighlightTheme theme,
                                     SyntaxStyle base)
    : theme_(std::move(theme)) {
  grammar_ = std::make_shared<const Grammar>(
      Grammar{std::move(tokenizer), resolveHighlightTheme(theme_), base});
}

SyntaxHighlighter::~SyntaxHighlighter() = default;

bool SyntaxHighlighter::hasLineSpan(const QString& text) const {
  return text.size() > kMaxLineLength || cache_.contains(text);
}

LineSpanPtr SyntaxHighlighter::lineSpan(const QString& text) {
  if (text.size() > kMaxLineLength) return nullptr;
  if (auto it = cache_.find(text); it != cache_.end()) return it->second;
  LineSpanPtr span = highlightLine(grammar_->tokenizer, grammar_->theme, grammar_->base, text);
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
  if (pending_) return *pending_;
  QStringList texts;
  QSet<QString> seen;
  qsizetype total = 0;
  for (const int line : lines) {
    QString text = lineText(line);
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
        for (const QString& t : batch)
          spans.push_back(highlightLine(g->tokenizer, g->theme, g->base, t));
        return spans;
      },
      grammar_, texts);
  const std::weak_ptr<int> alive = generation_;
  const int generation = *generation_;
  pending_ = work.then([this, alive, generation, texts](const std::vector<LineSpanPtr>& spans) {
                   const auto live = alive.lock();
                   // Disposed meanwhile: the old highlighter's results are not used.
                   if (!live || *live != generation) return;
                   for (qsizetype i = 0; i < texts.size(); ++i) remember(texts[i], spans[i]);
                   if (spansReady_) spansReady_();
                 })
                 .catchError([](std::exception_ptr) {})
                 .whenComplete([this, alive] {
                   if (alive.lock()) pending_.reset();
                 });
  return *pending_;
}

void SyntaxHighlighter::dispose() {
  cache_.clear();
  ++*generation_;
}

QColor SyntaxHighlighter::plainColor() const {
  const SyntaxStyle s = plainSyntaxStyle(grammar_->theme, grammar_->base);
  return s.color.isValid() ? s.color : QColor(Qt::black);
}

}  // namespace tw::penwright
