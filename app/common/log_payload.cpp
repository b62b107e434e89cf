/*
 * Splits a log line with anchored regular expressions: first the leading tag, then the rest as a
 * routed connection or, failing that, a failed dial. Text goes from UTF-8 to QString for matching,
 * and captured groups go back to standard strings. Each pattern is built on first use and kept.
 */
#include "common/log_payload.h"

#include <QRegularExpression>
#include <QString>

namespace tw {
namespace {

// "\z", not "$": a trailing line feed is part of the text, not an allowed end.
constexpr auto kEndpoint = R"(((?:\[[^\]]+\]|[^\s\[\]()]+):\d+|mihomo)(?:\((.*)\))?)";

// Dot matches line feeds here, so a multi-line message stays whole in the text group.
const QRegularExpression& tagPattern() {
  static const QRegularExpression re(R"(^\[([^\]]+)\] (.+)\z)",
                                     QRegularExpression::DotMatchesEverythingOption |
                                         QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

// Groups 1 and 2 come from kEndpoint, 3 is the target, 4 the rule, 5 the no-rule phrase and 6 the
// policy.
const QRegularExpression& routePattern() {
  static const QRegularExpression re(
      QStringLiteral("^") + QString::fromLatin1(kEndpoint) +
          QStringLiteral(
              R"( --> (\S+) (?:(?:match (.+?)|(doesn't match any rule)) )?using (.+)\z)"),
      QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

const QRegularExpression& dialPattern() {
  static const QRegularExpression re(QStringLiteral(R"(^dial (.+?) (?:\(match (.+?)\) )?)") +
                                         QString::fromLatin1(kEndpoint) +
                                         QStringLiteral(R"( --> (\S+) error: (.+)\z)"),
                                     QRegularExpression::DotMatchesEverythingOption |
                                         QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

QString toQ(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string group(const QRegularExpressionMatch& m, int n) { return m.captured(n).toStdString(); }

}  // namespace

std::optional<LogRoute> LogRoute::parse(std::string_view text) {
  const QString q = toQ(text);
  if (const auto m = routePattern().match(q); m.hasMatch()) {
    LogRoute r;
    r.source = group(m, 1);
    r.process = group(m, 2);
    r.target = group(m, 3);
    // Group 5 is empty when neither alternative took part, which leaves match empty.
    r.match = m.hasCaptured(4) ? group(m, 4) : group(m, 5);
    r.policy = group(m, 6);
    return r;
  }
  // For "dial P (match R) a:1(x) --> b:2 error: E" the groups give P, R, a:1, x, b:2 and E.
  if (const auto m = dialPattern().match(q); m.hasMatch()) {
    LogRoute r;
    r.policy = group(m, 1);
    r.match = group(m, 2);
    r.source = group(m, 3);
    r.process = group(m, 4);
    r.target = group(m, 5);
    r.error = group(m, 6);
    return r;
  }
  return std::nullopt;
}

LogPayload LogPayload::parse(std::string_view payload) {
  LogPayload out;
  // A tag needs at least one character after its space, so "[TCP] " alone stays untagged text.
  if (const auto m = tagPattern().match(toQ(payload)); m.hasMatch()) {
    out.tag = group(m, 1);
    out.text = group(m, 2);
    out.route = LogRoute::parse(out.text);
  } else {
    // The core tags every connection line; an untagged payload is shown as it is.
    out.text = std::string(payload);
  }
  return out;
}

}  // namespace tw
