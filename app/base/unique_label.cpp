/*
 * Settles on a base text, then tries one numbered candidate after another until isTaken turns one
 * down. The predicate gets the same UTF-8 text that is returned, and it alone ends the search, so
 * it must say no sooner or later.
 */
#include "base/unique_label.h"

#include <QRegularExpression>
#include <QString>

namespace tw {
namespace {

constexpr qsizetype kMaxLength = 64;

// The first n UTF-16 units, one fewer when the cut would leave half a surrogate pair.
QString cut(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n);
}

}  // namespace

std::string uniqueLabelFor(std::string_view label, std::string_view fallback,
                           const std::function<bool(const std::string&)>& isTaken) {
  QString base = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())).trimmed();
  if (base.isEmpty())
    base = QString::fromUtf8(fallback.data(), static_cast<qsizetype>(fallback.size())).trimmed();
  base = cut(base, kMaxLength).trimmed();
  if (!isTaken(base.toStdString())) return base.toStdString();

  // At most nine digits are read, so n + 1 cannot overflow: "A(7)" gives stem "A" and next "A(8)".
  // A longer number stays part of the stem.
  static const QRegularExpression counter(QStringLiteral("\\((\\d{1,9})\\)$"));
  QString stem = base;
  long long n = 0;
  if (const auto match = counter.match(base); match.hasMatch()) {
    stem = base.left(match.capturedStart());
    n = match.captured(1).toLongLong();
  }
  for (long long k = n + 1;; ++k) {
    const QString suffix = QStringLiteral("(%1)").arg(k);
    const QString candidate = cut(stem, kMaxLength - suffix.size()) + suffix;
    const std::string text = candidate.toStdString();
    if (!isTaken(text)) return text;
  }
}

}  // namespace tw
