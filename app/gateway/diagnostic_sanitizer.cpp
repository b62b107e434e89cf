/*
 * Masks secrets in diagnostic text by running an ordered chain of replacements over a QString copy
 * of the input. The constructor prepares the known secret values. sanitize first undoes escaping
 * so that later patterns see plain quotes and separators, then works from exact values through
 * specific shapes to broad ones, and ends with a repeated sweep by a second pattern set. Web
 * addresses take a detour through maskUrl, which rebuilds them from parsed parts. The patterns are
 * compiled once per sanitizer, and neither sanitize nor maskUrl changes the object.
 */
#include "gateway/diagnostic_sanitizer.h"

#include <QUrl>

#include "base/token_mask.h"

#include <functional>

#include <algorithm>
#include <set>

namespace tw::gateway {
namespace {

using RE = QRegularExpression;
constexpr auto CI = RE::CaseInsensitiveOption;
constexpr auto ML = RE::MultilineOption;

const QString kR = QStringLiteral("[REDACTED]");
// The "://" belongs to the fragment, so a bare word such as "trojan" in a log line does not match.
const QString kShare =
    QStringLiteral("(?:vless|vmess|trojan|ssr|ss|hysteria2|hysteria|hy2|tuic|anytls)://");
// Spliced unescaped into the alternation of `field`, so entries are pattern fragments such as
// "private[-_]key", not plain names.
const QString kFieldNames = QStringLiteral(
    "secret_access_key|subscription_url|subscribe_url|refresh_token|access_token|obfs[-_]password|"
    "authorization|"
    "private[-_]key|pre[-_]shared[-_]key|device_code|identifier|auth[-_]str|auth_data|api_key|"
    "password|passwd|sub_url|"
    "apikey|cookie|"
    "secret|token|auth|seed|uuid|link|psk|pwd");
// Narrower than kFieldNames: general words such as "auth", "link" and "uuid" are left out, so the
// closing sweep does not mask by them.
const QString kNetNames = QStringLiteral(
    "secret_access_key|subscription_url|subscribe_url|refresh_token|access_token|device_code|auth_"
    "data|api_key|pre[-_]shared[-_]key|"
    "password|passwd|sub_url|apikey|secret|token|pwd");

// Builds the result from the stretches between matches and with(m) for each match, for
// replacements that must be computed from the match.
QString replaceAll(const QString& text, const RE& re,
                   const std::function<QString(const QRegularExpressionMatch&)>& with) {
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    out += with(m);
    last = m.capturedEnd();
  }
  // The patterns passed here cannot match an empty string, so last is still 0 just when nothing
  // matched.
  if (last == 0) return text;
  out += QStringView(text).mid(last);
  return out;
}

}  // namespace

struct DiagnosticSanitizer::Patterns {
  // Takes a whole run of backslashes, so a quote in JSON nested several levels deep also comes
  // down to one bare quote.
  RE quote{QStringLiteral(R"(\\+")")};
  RE amp{QStringLiteral(R"(\\+u0026)"), CI};
  RE eq{QStringLiteral(R"(\\+u003d)"), CI};
  // The lazy body stops at the first END line, so two keys in one text are cut separately and what
  // stands between them stays.
  RE pem{QStringLiteral(
      R"(-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----[\s\S]*?-----END [A-Z0-9 ]*PRIVATE KEY-----)")};
  RE privateKey{QStringLiteral("PRIVATE KEY"), CI};
  RE share{QStringLiteral(R"(\b)") + kShare + QStringLiteral(R"([^\s"']*)"), CI};
  RE url{QStringLiteral(R"(\b[a-z][a-z0-9+.\-]*://[^\s"'<>`]*)"), CI};
  // The captured prefix is put back by the replacement: "%2Fsub%2Fabcdef12" becomes
  // "%2Fsub%2F[REDACTED]".
  RE encodedSub{QStringLiteral(R"((%2F(?:link|subscribe|sub|s)%2F)[A-Za-z0-9_\-]{6,})"), CI};
  RE plainSub{QStringLiteral(R"((/(?:link|subscribe|sub|s)/)[A-Za-z0-9_\-]{6,})"), CI};
  RE encodedParam{
      QStringLiteral(
          R"(((?:refresh_token|access_token|password|secret|verify|token|auth|code|key)(?:%253D|%3D))[A-Za-z0-9_.~%\-]+)"),
      CI};
  // The lookahead refuses a longer run, so a 40-digit hash after "key=" is not cut after its first
  // 32 digits.
  RE hexToken{
      QStringLiteral(
          R"(((?:subscription|subscribe|import|secret|token|link|sub|key)[^A-Za-z0-9\r\n]{1,8})(?:[0-9a-f]{64}|[0-9a-f]{32})(?![0-9a-f]))"),
      CI};
  // The back-reference makes the name quoted on both sides or on neither. The alternatives that
  // name [REDACTED] take an existing marker whole; the last one would stop before its closing
  // bracket and leave that bracket doubled.
  RE field{
      QStringLiteral(R"((("?)\b(?:)") + kFieldNames +
          QStringLiteral(
              R"()\2\s*[:=]\s*)(?:\[REDACTED\]|"[^"]*"|'[^']*'|[^\s,;}\]]*\[REDACTED\]|[^\s,;}\]]+))"),
      CI};
  RE email{QStringLiteral(R"([A-Za-z0-9._%+\-]+@(?:[A-Za-z0-9\-]+\.)+[A-Za-z]{2,})")};
  RE phone{QStringLiteral(
      R"((?<![\d.])(?:\+\d{1,3}[ \-]?\d[\d \-]{6,}\d|(?:\+?86[ \-]?)?1[3-9]\d{9})(?![\d.]))")};
  RE opaque{QStringLiteral(R"([A-Za-z0-9+_\-]{40,}={0,2})")};
  // The second rule does not let a value begin with "[", so one that is already masked is not
  // matched again and the repeated sweep can settle.
  std::vector<RE> net{
      RE(QStringLiteral(R"(\btw[ard]_[A-Za-z0-9_\-]{20,}|\b(?:at|rt)_[A-Za-z0-9_\-]{20,})")),
      RE(QStringLiteral(R"((?:^|[^A-Za-z0-9_])\\*"?(?:)") + kNetNames +
             QStringLiteral(R"()\\*"?\s*[:=]\s*\\*"?[^\s"'\\,;&}\]\[*<][^\s"'\\,;&}]*)"),
         CI | ML),
      RE(QStringLiteral(
             R"((?:^|[^A-Za-z0-9_]|%3F|%26|\\u0026)token(?:=|%3D|\\u003d)[A-Za-z0-9_%\-]{8,})"),
         CI | ML),
      RE(QStringLiteral(R"(/(?:link|subscribe|sub|s)/[A-Za-z0-9_\-]{16,})"), CI),
      RE(QStringLiteral(R"(%2F(?:link|subscribe|sub|s)%2F[A-Za-z0-9_\-]{16,})"), CI),
      RE(QStringLiteral(R"(\b)") + kShare + QStringLiteral(R"([^\s"']{6,})"), CI),
      RE(QStringLiteral(
             R"((?:subscription|subscribe|secret|token|link|sub|key)[^A-Za-z0-9\r\n]{1,8}(?:[0-9a-f]{64}|[0-9a-f]{32})(?:[^0-9a-f]|$))"),
         CI | ML),
  };
  // Matches whole path segments: "/sub" and "/sub/x" fit, "/subway" does not.
  RE subPath{QStringLiteral(R"(/(?:api/v1/client/subscribe|subscribe|link|sub|s)(?:/|$))")};
  RE urlParam{
      QStringLiteral(
          R"(([?&](?:refresh_token|access_token|password|secret|verify|token|auth|sign|uuid|code|key)=)[^&\s"#]*)"),
      CI};
};

DiagnosticSanitizer::DiagnosticSanitizer(const std::vector<std::string>& secrets)
    : patterns_(std::make_unique<Patterns>()) {
  std::set<QString> seen;
  for (const auto& s : secrets) {
    const QString trimmed = QString::fromStdString(s).trimmed();
    if (trimmed.size() >= 6 && seen.insert(trimmed).second) secrets_.push_back(trimmed);
  }
  // A shorter secret replaced first would break up a longer one that contains it: "abcdef" before
  // "abcdef123" would leave "123" in the text.
  std::stable_sort(secrets_.begin(), secrets_.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

// Defined here because unique_ptr can delete Patterns only where that type is complete.
DiagnosticSanitizer::~DiagnosticSanitizer() = default;
DiagnosticSanitizer::DiagnosticSanitizer(DiagnosticSanitizer&&) noexcept = default;

bool DiagnosticSanitizer::isConnectionLine(const std::string& line) {
  // One compiled pattern per worker thread: a pattern object is not shared across threads.
  static thread_local const RE kConnection(
      QStringLiteral(R"(\[TCP\]|\[UDP\]|\[DNS\]|\[Sniffer\]|-->|\bmatch\s+\S+\s+using\b)"), CI);
  return kConnection.match(QString::fromStdString(line)).hasMatch();
}

// Puts the URL together again from scheme, host, port, path, query and fragment, so a user name
// and password before the host drop out. Without a readable host the whole text becomes the
// marker.
QString DiagnosticSanitizer::maskUrl(const QString& text) const {
  if (text.contains(kR)) return text;
  const QUrl url(text, QUrl::TolerantMode);
  if (!url.isValid() || url.host().isEmpty()) return kR;
  const QString scheme = url.scheme().toLower();
  QString base = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
  const int defaultPort = (scheme == u"https" || scheme == u"wss") ? 443
                          : (scheme == u"http" || scheme == u"ws") ? 80
                                                                   : -1;
  // An explicit default port is dropped, as in https on 443, while https on 8443 keeps it. Other
  // schemes have no default here and keep any port given.
  if (url.port() != -1 && url.port() != defaultPort) base += u':' + QString::number(url.port());
  const QString path = url.path(QUrl::FullyEncoded);
  // Everything after the host goes, the query included, since the token is part of the path.
  if (patterns_->subPath.match(path).hasMatch()) return base + QStringLiteral("/[REDACTED]");
  QString tail;
  if (url.hasQuery()) tail += u'?' + url.query(QUrl::FullyEncoded);
  if (url.hasFragment()) tail += u'#' + url.fragment(QUrl::FullyEncoded);
  tail = replaceAll(tail, patterns_->urlParam, [](const auto& m) { return m.captured(1) + kR; });
  return base + path + tail;
}

std::string DiagnosticSanitizer::sanitize(const std::string& input) const {
  const Patterns& p = *patterns_;
  QString t = QString::fromStdString(input);
  t.replace(p.quote, QStringLiteral("\""));
  t.replace(p.amp, QStringLiteral("&"));
  t.replace(p.eq, QStringLiteral("="));
  // Exact values go before the patterns, which could otherwise mask part of a secret and leave a
  // rest that no longer equals it.
  for (const auto& secret : secrets_) t.replace(secret, kR);
  t.replace(p.pem, kR);
  t.replace(p.privateKey, kR);
  // Must run before p.url, which also fits share links and would let maskUrl keep their host.
  t.replace(p.share, kR);
  t = replaceAll(t, p.url, [this](const auto& m) { return maskUrl(m.captured(0)); });
  t.replace(p.encodedSub, QStringLiteral("\\1[REDACTED]"));
  t.replace(p.plainSub, QStringLiteral("\\1[REDACTED]"));
  t.replace(p.encodedParam, QStringLiteral("\\1[REDACTED]"));
  t.replace(p.hexToken, QStringLiteral("\\1[REDACTED]"));
  t = QString::fromStdString(maskAuthValues(t.toStdString(), kRedacted));
  t.replace(p.field, QStringLiteral("\\1[REDACTED]"));
  t = QString::fromStdString(maskGatewayTokens(t.toStdString(), kRedacted));
  t.replace(p.email, kR);
  t.replace(p.phone, kR);
  t.replace(p.opaque, kR);
  // A replacement puts spaces around its marker and can so open a new match beside it. The sweep
  // repeats until a pass changes nothing, four times at most.
  for (int pass = 0; pass < 4; ++pass) {
    const QString before = t;
    for (const auto& re : p.net) t.replace(re, QStringLiteral(" [REDACTED] "));
    if (t == before) break;
  }
  return t.toStdString();
}

}  // namespace tw::gateway
