/*
 * Reduces a notice's mark-up to readable text through a fixed series of replacements, and picks
 * the date to show for it. Each step works on the result of the one before, so their order
 * matters.
 */
#include "notice_text.h"

#include <QRegularExpression>

#include "base/display_format.h"

namespace tw::views {

QString noticePlainText(const QString& markup) {
  static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\([^)]*\))"));
  static const QRegularExpression link(QStringLiteral(R"(\[([^\]]+)\]\(([^)\s]+)\))"));
  static const QRegularExpression heading(QStringLiteral(R"(^[ \t]{0,3}#{1,6}[ \t]+)"),
                                          QRegularExpression::MultilineOption);
  static const QRegularExpression quote(QStringLiteral(R"(^[ \t]{0,3}>[ \t]?)"),
                                        QRegularExpression::MultilineOption);
  // The closing mark must equal the opening one, and both must touch the text, so "2 * 3 * 4"
  // keeps its stars.
  static const QRegularExpression emphasis(QStringLiteral(R"((\*\*|\*|~~|`)(?=\S)(.+?)(?<=\S)\1)"));
  static const QRegularExpression blankRuns(QStringLiteral("\n{3,}"));

  QString text = markup;
  // The later patterns count bare newlines, so Windows line ends are converted first.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Images first, so an image is never read as a link.
  text.replace(image, QStringLiteral("\\1"));
  QString linked;
  qsizetype at = 0;
  // Links are rebuilt by hand because the result depends on the match: "[help](faq)" becomes "help
  // (faq)", while "[faq](faq)" becomes just "faq".
  for (auto it = link.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    linked += text.mid(at, m.capturedStart() - at);
    const QString label = m.captured(1);
    const QString target = m.captured(2);
    linked += label == target ? label : label + QStringLiteral(" (") + target + QLatin1Char(')');
    at = m.capturedEnd();
  }
  text = linked + text.mid(at);
  text.remove(heading);
  text.remove(quote);
  // Nested markers (bold inside strike-through) need one pass each.
  for (;;) {
    QString next = text;
    // "~~**new**~~" becomes "**new**", then "new", and a third pass finds nothing and stops. Every
    // replacement shortens the text, so the loop ends.
    next.replace(emphasis, QStringLiteral("\\2"));
    if (next == text) break;
    text = std::move(next);
  }
  text.replace(blankRuns, QStringLiteral("\n\n"));
  return text.trimmed();
}

QString noticeDate(const gateway::GatewayNotice& notice) {
  const auto& time = notice.updatedAt ? notice.updatedAt : notice.createdAt;
  return time ? QString::fromStdString(show(*time)) : QString();
}

}  // namespace tw::views
