/*
 * Completes a YAML configuration at the caret. operator() splits the text before the caret into
 * indent, list dash and typed part, asks the line index which mapping the caret is in, and walks
 * the schema along that path. The node it reaches decides what is offered: keys, a value or the
 * parts of a rule line; where the schema knows nothing, words of the request are offered instead.
 * Names defined in the document and the policy lists made from them are cached in the source
 * across requests, while a Context serves one request.
 */
#include "views/editor/completion/clash_completion.h"

#include <QRegularExpression>
#include <map>

#include "models/clash/rule.h"
#include "penwright/completion/completion_matcher.h"

namespace tw::views {

using penwright::PenwrightCompletion;
using penwright::PenwrightCompletionRequest;
using penwright::PenwrightSnippet;
using penwright::PenwrightSuggestion;
using Suggestions = std::vector<PenwrightSuggestion>;

namespace {

// Splits "key: value" into key and value, the key being quoted or plain. The plain key is matched
// lazily, so the first colon followed by a space divides: "a: b: c" gives "a" and "b: c". "a:b"
// does not match, and "mode: " matches with an empty value.
const QRegularExpression& valuePattern() {
  static const QRegularExpression re(
      QStringLiteral(R"re(^('[^']*'|"[^"]*"|[^\s#'"{\[][^#]*?):\s+(.*)$)re"));
  return re;
}

const QRegularExpression& keyTypedPattern() {
  static const QRegularExpression re(QStringLiteral(R"re(^[\w.-]*$)re"));
  return re;
}

// Finds the word that ends at the caret: "foo bar-b" gives "bar-b". It also matches an empty tail,
// so the match succeeds on any text.
const QRegularExpression& wordTailPattern() {
  static const QRegularExpression re(QStringLiteral(R"re([\w-]*$)re"));
  return re;
}

// Puts a backslash before the characters that have a meaning in a snippet: "a$b" becomes "a\$b".
// Otherwise a key holding one would not be inserted as written.
QString escapeSnippet(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'$' || c == u'}' || c == u'\\') out += u'\\';
    out += c;
  }
  return out;
}

// The text after the key follows from the kind of its value: "key: " for a scalar, a new indented
// line for a map, and one that starts with a dash for a list. extraIndent widens that line when
// the key itself stands behind a dash, so the children stay deeper than the key.
PenwrightSuggestion keySuggestion(const QString& key, const YamlSchema& schema, bool restBlank,
                                  const QString& extraIndent) {
  QString text = key;
  switch (schema.kind) {
    case YamlKind::scalar:
      text += QStringLiteral(": ");
      break;
    case YamlKind::map:
      text += QStringLiteral(":\n") + extraIndent + u'\t';
      break;
    case YamlKind::list:
      text += QStringLiteral(":\n") + extraIndent + QStringLiteral("\t- ");
      break;
  }
  PenwrightSuggestion s{key, schema.hint(), std::nullopt};
  // With text after the caret only the plain key is offered, since the snippet would push that
  // text behind a colon or onto a new line.
  if (restBlank) s.snippet = PenwrightSnippet{escapeSnippet(text)};
  return s;
}

QStringView trimLeft(QStringView s) {
  int i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  return s.mid(i);
}

const QStringList& ipOptionTypes() {
  static const QStringList types{QStringLiteral("IP-CIDR"),   QStringLiteral("IP-CIDR6"),
                                 QStringLiteral("IP-SUFFIX"), QStringLiteral("IP-ASN"),
                                 QStringLiteral("GEOIP"),     QStringLiteral("RULE-SET")};
  return types;
}

}  // namespace

// One request's view of the source: the caches and the request together.
struct ClashCompletionSource::Context {
  // Both members are references, so a Context must not outlive the call that made it.
  ClashCompletionSource& source;
  const PenwrightCompletionRequest& request;

  std::optional<PenwrightCompletion> words(QStringView before) const {
    const auto m = wordTailPattern().match(before);
    return penwright::completeFrom(m.capturedView(0), penwright::plainSuggestions(request.words()));
  }

  // Keeps two lists, with and without GLOBAL, each stamped with the names build it was made from.
  // The returned reference points into that cache and its content changes once the names are
  // rebuilt and the list is asked for again.
  const Suggestions& policies(bool withGlobal) const {
    // This must come first: it may rebuild the names and raise namesBuilds_, which the stamp is
    // compared with below.
    const DocumentNames& names = source.namesOf(request);
    // Built once per names index: a large profile has thousands of them.
    auto& cached = source.policies_[withGlobal ? 1 : 0];
    if (cached.first == source.namesBuilds_) return cached.second;
    cached.first = source.namesBuilds_;
    Suggestions& out = cached.second;
    out.clear();
    for (const auto& [name, type] : names.groups) out.push_back({name, type, std::nullopt});
    for (const auto& [name, type] : names.proxies) out.push_back({name, type, std::nullopt});
    QStringList targets;
    for (auto wire : Enum<RuleTarget>::wireNames())
      targets << QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()));
    if (withGlobal) targets << QStringLiteral("GLOBAL");
    for (const auto& t : targets) {
      // A group may bear the name of a built-in target. It is already in the list with its type,
      // so the target is left out rather than offered twice.
      const bool isGroup = std::any_of(names.groups.begin(), names.groups.end(),
                                       [&](const auto& g) { return g.first == t; });
      if (!isGroup) out.push_back({t, std::nullopt, std::nullopt});
    }
    return out;
  }

  std::optional<PenwrightCompletion> scalar(const YamlSchema& schema, QStringView typed) const {
    // Nothing is offered until a first character is typed.
    if (typed.isEmpty()) return std::nullopt;
    Suggestions local;
    // Points at the cached policies where they serve, which saves copying a long list for each
    // request.
    const Suggestions* candidates = &local;
    switch (schema.scalar) {
      case YamlScalar::policy:
        candidates = &policies(false);
        break;
      case YamlScalar::outbound:
        candidates = &policies(true);
        break;
      case YamlScalar::proxyProvider:
        local = penwright::plainSuggestions(source.namesOf(request).proxyProviders);
        break;
      case YamlScalar::ruleProvider:
        local = penwright::plainSuggestions(source.namesOf(request).ruleProviders);
        break;
      case YamlScalar::subRule:
        local = penwright::plainSuggestions(source.namesOf(request).subRules);
        break;
      default:
        // A fixed set of values comes first; a free scalar falls back on the request's words.
        if (!schema.values.isEmpty()) {
          for (const auto& v : schema.values) local.push_back({v, std::nullopt, std::nullopt});
        } else {
          local = penwright::plainSuggestions(request.words());
        }
    }
    return penwright::completeFrom(typed, *candidates);
  }

  std::optional<PenwrightCompletion> value(const YamlSchema& schema, QStringView typed) const {
    if (typed.startsWith(u'[')) {
      if (schema.kind != YamlKind::list || !schema.item) return std::nullopt;
      // Takes the entry being typed in an inline list: "[DIRECT, Pro" gives "Pro". Without a comma
      // lastIndexOf() returns -1 and the bracket, known to be there, wins.
      const auto cut = std::max(typed.lastIndexOf(u'['), typed.lastIndexOf(u','));
      return scalar(*schema.item, trimLeft(typed.mid(cut + 1)));
    }
    if (schema.kind != YamlKind::scalar) return std::nullopt;
    // The opening quote is skipped, so that "Pro typed after it is compared with bare names.
    if (typed.startsWith(u'\'') || typed.startsWith(u'"')) return scalar(schema, typed.mid(1));
    return scalar(schema, typed);
  }

  // The number of comma-separated parts tells what the caret is in: "DOMAIN,a.com,Pro" has three,
  // so a target is being typed. `whole` means a rule with a target, as opposed to a bare
  // condition, and `nested` means a condition within parentheses.
  std::optional<PenwrightCompletion> ruleParts(QStringView text, bool whole, bool nested) const {
    const auto parts = text.split(u',');
    const QStringView typing = trimLeft(parts.back());
    const QString type = parts.front().trimmed().toString().toUpper();
    const auto n = parts.size();
    Suggestions local;
    const Suggestions* candidates = &local;
    if (n == 1) {
      for (const auto& [t, example] : ruleTypeExamples()) {
        // MATCH stands only as a whole rule, never as a condition. The next line needs no test of
        // `nested`, because rule() passes `whole` as false for nested text.
        if (t == u"MATCH" && (nested || !whole)) continue;
        if (t == u"SUB-RULE" && !whole) continue;
        // A logic type places the caret between two pairs of parentheses, ready for its first
        // condition; the others end in the comma before the payload.
        const bool logic = t == u"AND" || t == u"OR" || t == u"NOT";
        local.push_back(
            {t, example,
             PenwrightSnippet{t + (logic ? QStringLiteral(",(($0))") : QStringLiteral(","))}});
      }
    } else if (n == 2 && type == u"MATCH") {
      // MATCH has no payload, so its second part is already the target.
      if (!whole) return std::nullopt;
      candidates = &policies(true);
    } else if (n == 2) {
      if (type == u"RULE-SET")
        local = penwright::plainSuggestions(source.namesOf(request).ruleProviders);
      else
        local = penwright::plainSuggestions(rulePayloadValues(type));
    } else if (n == 3 && whole && !nested) {
      candidates = &policies(true);
    } else if (n == 3 || n == 4) {
      // Reached by the fourth part of a whole rule, as in "GEOIP,CN,DIRECT,no", and by the third
      // or fourth of a condition, which has no target. Types outside the list get no candidates.
      if (ipOptionTypes().contains(type))
        local = penwright::plainSuggestions({QStringLiteral("no-resolve"), QStringLiteral("src")});
    } else {
      return std::nullopt;
    }
    return penwright::completeFrom(typing, *candidates);
  }

  std::optional<PenwrightCompletion> rule(QStringView text, bool whole) const {
    const QString type = text.left(text.indexOf(u',')).trimmed().toString().toUpper();
    if (!text.contains(u'(')) return ruleParts(text, whole, false);
    // More opening than closing parentheses means the caret is inside a condition. In
    // "AND,((DOMAIN,a.com),(NETW" the counts are 3 and 1, and "NETW" is completed as a nested
    // type.
    if (text.count(u'(') > text.count(u')'))
      return ruleParts(text.mid(text.lastIndexOf(u'(') + 1), false, true);
    const QStringView tail = text.mid(text.lastIndexOf(u')') + 1);
    // With the parentheses balanced only the target is left to type: "AND,((NETWORK,udp)),Pro" has
    // the tail ",Pro". A tail without its comma, or with a second one, gets nothing.
    if (!whole || !tail.startsWith(u',') || tail.count(u',') != 1) return std::nullopt;
    if (type == u"SUB-RULE")
      return penwright::completeFrom(trimLeft(tail.mid(1)),
                                     penwright::plainSuggestions(source.namesOf(request).subRules));
    return penwright::completeFrom(trimLeft(tail.mid(1)), policies(true));
  }

  std::optional<PenwrightCompletion> scalarItem(const YamlSchema& schema, QStringView typed) const {
    if (schema.scalar == YamlScalar::rule) return rule(typed, true);
    if (schema.scalar == YamlScalar::rulePayload) return rule(typed, false);
    return scalar(schema, typed);
  }
};

const YamlDocumentLines& ClashCompletionSource::linesOf(const PenwrightCompletionRequest& request) {
  // The same version may come again over other lines: the whole text read for a walk too long
  // for the UI thread.
  if (!lines_ || linesVersion_ != request.version || &lines_->lines() != request.lines.get()) {
    // Brought up to the new version before lines_ is built, because the new lines_ is given a
    // pointer to it.
    passedRuns_.follow(request.version, request.linesEditedSince, *request.lines);
    lines_.emplace(request.lines, &passedRuns_);
    linesVersion_ = request.version;
  }
  return *lines_;
}

// Returns the cached names if they are of this version, tries to carry them over the edit if not,
// and reads the whole document only as the last resort. The reference holds until the next
// rebuild.
const DocumentNames& ClashCompletionSource::namesOf(const PenwrightCompletionRequest& request) {
  auto& lines = linesOf(request).lines();
  if (names_ && namesVersion_ != request.version && request.linesEditedSince) {
    const auto edit = request.linesEditedSince(namesVersion_);
    // When the edit can be followed only the version moves on. namesBuilds_ stays, so the policy
    // lists are kept as well.
    if (edit && names_->follow(*edit, lines)) namesVersion_ = request.version;
  }
  if (names_ && namesVersion_ == request.version) return *names_;
  names_ = DocumentNames::build(lines);
  namesVersion_ = request.version;
  // Makes both cached policy lists out of date; each is rebuilt when next asked for.
  ++namesBuilds_;
  return *names_;
}

std::optional<PenwrightCompletion> ClashCompletionSource::operator()(
    const PenwrightCompletionRequest& request) {
  const QStringView before = request.textBeforeCaret();
  // Inside a comment nothing is offered. YAML starts one only at the line's beginning or after
  // white space, so "a#b" goes on.
  if (before.contains(QStringLiteral(" #")) || trimLeft(before).startsWith(u'#'))
    return std::nullopt;
  int indent = 0;
  while (indent < before.size() && before[indent] == u' ') ++indent;
  int dashWidth = 0;
  if (indent < before.size() && before[indent] == u'-') {
    int after = indent + 1;
    while (after < before.size() && before[after] == u' ') ++after;
    // A dash marks a list item only before a space or at the end of the text: "- na" has width 2,
    // a lone "-" has 1, and "-x" has 0 and stays part of the typed text.
    if (after == before.size() || after > indent + 1) dashWidth = after - indent;
  }
  const bool onItem = dashWidth > 0;
  const QStringView typed = before.mid(indent + dashWidth);
  const Context ctx{*this, request};

  // A key behind a dash starts after it: in "  - na" the indent is 2 and the key's column is 4.
  const auto scope =
      linesOf(request).mappingScope(request.line, indent + dashWidth, indent, onItem);
  const YamlSchema* node = scope ? &schema_ : nullptr;
  if (scope) {
    for (const auto& step : scope->path) {
      // Each step must fit the node's kind, a key for a map and an item for a list. A mismatch
      // ends the walk without a node, and plain words are offered.
      if (step.key && node->kind == YamlKind::map) {
        const YamlSchema* next = findYamlField(node->fieldsFor(), *step.key);
        // A key the schema does not list takes the map's item schema, which covers maps whose keys
        // the user names. Either may be null, which the check below catches.
        node = next ? next : node->item;
      } else if (step.isItem() && node->kind == YamlKind::list) {
        node = node->item;
      } else {
        node = nullptr;
      }
      if (!node) break;
    }
  }
  if (!node) return ctx.words(before);

  switch (node->kind) {
    case YamlKind::scalar:
      return ctx.scalarItem(*node, typed);
    case YamlKind::list:
      return std::nullopt;
    case YamlKind::map:
      break;
  }
  // A node is only found when there is a scope, so scope can be read here. The mapping's own
  // "type" entry, if written, narrows the fields on offer.
  const QString* type = scope->sibling(u"type");
  const YamlFields allowed =
      node->fieldsFor(type ? std::optional<QStringView>(*type) : std::nullopt);
  // A key with its colon is already there, so its value is completed. Text without them is taken
  // as a key still being typed.
  if (const auto m = valuePattern().match(typed); m.hasMatch()) {
    const YamlSchema* schema = findYamlField(allowed, unquoteYaml(m.capturedView(1)));
    if (!schema) schema = node->item;
    if (!schema) return ctx.words(before);
    return ctx.value(*schema, m.capturedView(2));
  }
  if (typed.isEmpty() || !keyTypedPattern().match(typed).hasMatch()) return std::nullopt;
  if (allowed.empty()) return ctx.words(before);
  const QString extra(onItem ? dashWidth : 0, u' ');
  // Looks only at what follows the caret on this line.
  const bool restBlank = QStringView(request.lineText).mid(request.column).trimmed().isEmpty();
  Suggestions keys;
  for (const auto& [key, schema] : allowed) {
    // Keys the mapping already has are left out, since a YAML mapping may hold each key once.
    if (scope->sibling(key)) continue;
    keys.push_back(keySuggestion(key, *schema, restBlank, extra));
  }
  return PenwrightCompletion{typed.toString(), penwright::rankSuggestions(typed, keys)};
}

// Pairs each rule type with a sample payload, which ruleParts() passes along as the suggestion's
// second text and does not insert. The table is built on first use and then shared.
const std::vector<std::pair<QString, QString>>& ruleTypeExamples() {
  static const std::vector<std::pair<QString, QString>> table = [] {
    std::vector<std::pair<QString, QString>> t;
    const auto add = [&](const char* type, const char* example) {
      t.emplace_back(QString::fromUtf8(type), QString::fromUtf8(example));
    };
    add("DOMAIN", "example.com");
    add("DOMAIN-SUFFIX", "example.com");
    add("DOMAIN-KEYWORD", "example");
    add("DOMAIN-WILDCARD", "*.example.com");
    add("DOMAIN-REGEX", R"(^(.+\.)?example\.com$)");
    add("GEOSITE", "cn");
    add("IP-CIDR", "192.168.0.0/16");
    add("IP-CIDR6", "fc00::/7");
    add("IP-SUFFIX", "8.8.8.8/24");
    add("IP-ASN", "13335");
    add("GEOIP", "CN");
    add("SRC-GEOIP", "CN");
    add("SRC-IP-ASN", "13335");
    add("SRC-IP-CIDR", "192.168.1.0/24");
    add("SRC-IP-SUFFIX", "192.168.1.1/24");
    add("DST-PORT", "443");
    add("SRC-PORT", "7777");
    add("IN-PORT", "7890");
    add("IN-TYPE", "SOCKS/HTTP");
    add("IN-USER", "user");
    add("IN-NAME", "listener");
    add("REMATCH-NAME", "rematch");
    add("PROCESS-NAME", "curl");
    add("PROCESS-NAME-REGEX", ".*telegram.*");
    add("PROCESS-NAME-WILDCARD", "*telegram*");
    add("PROCESS-PATH", "/usr/bin/curl");
    add("PROCESS-PATH-REGEX", ".*bin/curl");
    add("PROCESS-PATH-WILDCARD", "/usr/bin/*");
    add("UID", "1001");
    add("NETWORK", "udp");
    add("DSCP", "4");
    add("RULE-SET", "provider");
    add("SUB-RULE", "(NETWORK,tcp)");
    add("AND", "((DOMAIN,…),(NETWORK,udp))");
    add("OR", "((DOMAIN,…),(NETWORK,udp))");
    add("NOT", "((DOMAIN,…))");
    add("MATCH", "");
    return t;
  }();
  return table;
}

// The lookup is exact, so the type must be in upper case, as ruleParts() makes it: "geoip" would
// find nothing.
const std::vector<QString>& rulePayloadValues(QStringView type) {
  static const std::map<QString, std::vector<QString>> table = [] {
    const auto list = [](std::initializer_list<const char*> values) {
      std::vector<QString> out;
      for (const char* v : values) out.push_back(QString::fromUtf8(v));
      return out;
    };
    return std::map<QString, std::vector<QString>>{
        {QStringLiteral("GEOSITE"),
         list({"cn",       "geolocation-!cn", "geolocation-cn", "private",  "category-ads-all",
               "gfw",      "google",          "youtube",        "github",   "microsoft",
               "apple",    "openai",          "anthropic",      "telegram", "twitter",
               "facebook", "netflix",         "spotify",        "steam",    "tiktok",
               "bilibili"})},
        {QStringLiteral("GEOIP"), list({"CN", "private", "LAN", "telegram", "google", "netflix",
                                        "facebook", "twitter", "cloudflare"})},
        {QStringLiteral("SRC-GEOIP"), list({"CN", "private", "LAN"})},
        {QStringLiteral("NETWORK"), list({"tcp", "udp"})},
        {QStringLiteral("IN-TYPE"),
         list({"HTTP",  "HTTPS",  "SOCKS4",      "SOCKS5",      "REDIR",     "TPROXY",
               "TUN",   "INNER",  "SOCKS",       "SHADOWSOCKS", "SNELL",     "VMESS",
               "VLESS", "TROJAN", "TUNNEL",      "TUIC",        "HYSTERIA2", "ANYTLS",
               "MIERU", "SUDOKU", "TRUSTTUNNEL", "SHADOWQUIC"})}};
  }();
  // A shared empty list for types without known values, so that the function can return a
  // reference in both cases.
  static const std::vector<QString> none;
  const auto it = table.find(type.toString());
  return it == table.end() ? none : it->second;
}

}  // namespace tw::views
