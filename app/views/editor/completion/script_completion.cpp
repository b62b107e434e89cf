/*
 * Matches the text before the caret against patterns anchored at its end and offers names for the
 * first case that fits: a bracketed key, a quoted value, a member after a dot, a key in an object
 * literal, or else a plain word. The order matters, because the first two cases sit inside a quote
 * and must be tried before text in strings is turned away. Keys and values come from the
 * configuration schema through three tables, each built on first use and kept in the source; the
 * JavaScript names are fixed lists.
 */
#include "views/editor/completion/script_completion.h"

#include <QRegularExpression>
#include <set>

#include "models/editor/editor_schema.h"
#include "penwright/completion/completion_matcher.h"

namespace tw::views {

using penwright::PenwrightCompletion;
using penwright::PenwrightCompletionRequest;
using penwright::PenwrightSnippet;
using penwright::PenwrightSuggestion;
using Suggestions = std::vector<PenwrightSuggestion>;

namespace {

constexpr int kObjectScanLines = 200;

const QRegularExpression& identifierPattern() {
  static const QRegularExpression r(QStringLiteral(R"re(^[A-Za-z_$][\w$]*$)re"));
  return r;
}

const QRegularExpression& bracketKeyPattern() {
  static const QRegularExpression r(QStringLiteral(R"re(([\w$]+)\s*\[\s*['"]([\w-]*)$)re"));
  return r;
}

const QRegularExpression& stringValuePattern() {
  // The key may be bare or in either kind of quote, so it lands in group 1, 2 or 3. Both `type:
  // "ss` and `p.type === "ss` give the key `type` and the partial `ss`; a single `=` does not
  // match.
  static const QRegularExpression r(QStringLiteral(
      R"re((?:([\w$]+)|'([\w-]+)'|"([\w-]+)")\s*(?::|[!=]==?)\s*['"]([\w.\-]*)$)re"));
  return r;
}

const QRegularExpression& memberPattern() {
  // Group 2 is the dot with the partial, group 3 the partial alone: `config.dn` gives `.dn` and
  // `dn`. A receiver ending in a bracket yields just `]` or `)`.
  static const QRegularExpression r(QStringLiteral(R"re(([\w$]+|[\])])\s*(\.\s*([\w$]*))$)re"));
  return r;
}

const QRegularExpression& wordPattern() {
  static const QRegularExpression r(QStringLiteral(R"re([\w$]+$)re"));
  return r;
}

const QRegularExpression& objectKeyPattern() {
  static const QRegularExpression r(QStringLiteral(R"re((?:^|[{,])\s*([\w$]+)$)re"));
  return r;
}

const QRegularExpression& headKeywordPattern() {
  // These words are followed by a block, though they leave neither `)` nor `=>` before the brace.
  static const QRegularExpression r(QStringLiteral(R"re(\b(else|try|finally|do)$)re"));
  return r;
}

std::vector<QString> texts(std::initializer_list<const char*> list) {
  std::vector<QString> out;
  for (const char* s : list) out.push_back(QString::fromUtf8(s));
  return out;
}

const std::vector<QString>& keywords() {
  static const auto k = texts({"const",   "let",   "return",  "function",  "if",     "else",
                               "for",     "of",    "in",      "while",     "break",  "continue",
                               "switch",  "case",  "default", "new",       "typeof", "instanceof",
                               "true",    "false", "null",    "undefined", "try",    "catch",
                               "finally", "throw", "delete",  "async",     "await"});
  return k;
}

const std::vector<QString>& globals() {
  static const auto g = texts({"config", "console", "JSON", "Object", "Array", "RegExp", "Math",
                               "String", "Number", "Boolean", "Date", "Set", "Map", "parseInt",
                               "parseFloat", "encodeURIComponent", "decodeURIComponent"});
  return g;
}

const std::vector<QString>* staticMembers(QStringView receiver) {
  static const std::vector<std::pair<QString, std::vector<QString>>> table{
      {QStringLiteral("console"), texts({"log", "info", "warn", "error"})},
      {QStringLiteral("JSON"), texts({"stringify", "parse"})},
      {QStringLiteral("Object"), texts({"keys", "values", "entries", "assign", "fromEntries"})},
      {QStringLiteral("Array"), texts({"isArray", "from", "of"})},
      {QStringLiteral("Math"), texts({"max", "min", "floor", "ceil", "round", "random", "abs"})},
      {QStringLiteral("Number"), texts({"isInteger", "isNaN", "parseInt", "parseFloat"})},
      {QStringLiteral("String"), texts({"fromCharCode"})}};
  for (const auto& [name, members] : table)
    if (name == receiver) return &members;
  return nullptr;
}

const std::vector<QString>& arrayMethods() {
  static const auto m = texts({"filter", "map", "forEach", "find", "findIndex", "some", "every",
                               "includes", "indexOf", "push", "unshift", "splice", "slice",
                               "concat", "join", "sort", "reverse", "reduce", "flatMap"});
  return m;
}

const std::vector<QString>& stringMethods() {
  static const auto m = texts({"replace", "replaceAll", "startsWith", "endsWith", "includes",
                               "split", "trim", "toLowerCase", "toUpperCase", "match", "test"});
  return m;
}

bool isIdentifier(const QString& key) { return identifierPattern().match(key).hasMatch(); }

QStringView trimEnd(QStringView s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

// Whether the text before a "{" makes it an object literal rather than a block.
bool opensObject(const PenwrightCompletionRequest& r, int line, QStringView before) {
  // When the brace stands first on its line, the nearest non-blank line above decides.
  QString text = trimEnd(before).toString();
  while (text.isEmpty() && line > 0) text = trimEnd(r.lines->at(--line)).toString();
  if (text.isEmpty()) return false;
  // `if (x) {` and `() => {` open blocks; `f({`, `x = {` and `return {` open objects.
  if (text.endsWith(u')') || text.endsWith(QStringLiteral("=>"))) return false;
  if (headKeywordPattern().match(text).hasMatch()) return false;
  return true;
}

// Walks back from the word's start to the enclosing "{", at most 200 lines up.
bool isObjectLiteral(const PenwrightCompletionRequest& r, int column) {
  int depth = 0;
  const int top = std::max(0, r.line - kObjectScanLines);
  for (int line = r.line; line >= top; --line) {
    const QString& text = line == r.line ? r.lineText : r.lines->at(line);
    for (int i = (line == r.line ? column : static_cast<int>(text.size())) - 1; i >= 0; --i) {
      if (text[i] == u'}') {
        ++depth;
      } else if (text[i] == u'{') {
        // Depth counts the pairs closed to the right of this point. In `{ a: {}, na` the inner
        // pair takes it to 1 and back to 0, so the outer brace decides.
        if (depth == 0) return opensObject(r, line, QStringView(text).left(i));
        --depth;
      }
    }
  }
  return false;
}

Suggestions calls(const std::vector<QString>& names, const QString& detail) {
  // `$0` leaves the caret between the parentheses, so `map` is inserted as `map()` ready for its
  // argument.
  Suggestions out;
  for (const auto& n : names)
    out.push_back({n, detail, PenwrightSnippet{n + QStringLiteral("($0)")}});
  return out;
}

}  // namespace

bool scriptInString(QStringView text) {
  // Null means outside a string; otherwise this holds the quote that must close it, so the
  // apostrophe in `"it's"` ends nothing.
  QChar open;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (open.isNull()) {
      if (c == u'\'' || c == u'"' || c == u'`') open = c;
    } else if (c == u'\\') {
      ++i;
    } else if (c == open) {
      open = QChar();
    }
  }
  return !open.isNull();
}

bool scriptInComment(QStringView text) {
  const auto at = text.indexOf(QStringLiteral("//"));
  // In `"a//b` the slashes follow an open quote, so they start no comment.
  return at >= 0 && !scriptInString(text.left(at));
}

const std::vector<QString>& ScriptCompletionSource::configKeys() {
  if (!configKeys_) {
    configKeys_.emplace();
    for (const auto& [key, schema] : clashConfigSchema().fields) configKeys_->push_back(key);
  }
  return *configKeys_;
}

const YamlFields& ScriptCompletionSource::entryFields() {
  if (!entryFields_) {
    entryFields_.emplace();
    for (const char* root : {"proxies", "proxy-groups", "proxy-providers", "rule-providers"}) {
      const YamlSchema* node = findYamlField(clashConfigSchema().fields, QString::fromUtf8(root));
      if (!node || !node->item) continue;
      for (const auto& [key, schema] : node->item->fieldsFor()) {
        bool found = false;
        for (auto& e : *entryFields_) {
          if (e.first == key) {
            // A key found under several roots keeps its first position but takes the schema of the
            // last root, and with it the hint shown for object keys.
            e.second = schema;
            found = true;
          }
        }
        if (!found) entryFields_->emplace_back(key, schema);
      }
    }
  }
  return *entryFields_;
}

const std::map<QString, std::vector<QString>>& ScriptCompletionSource::valuesByKey() {
  if (!valuesByKey_) {
    valuesByKey_.emplace();
    std::set<const YamlSchema*> visited;
    const auto visit = [&](const auto& self, const YamlSchema* node) -> void {
      // Visiting each node once ends the walk even where schemas share a node or refer back to
      // themselves.
      if (!node || !visited.insert(node).second) return;
      for (const auto& [key, child] : node->fieldsFor()) {
        // Values of equally named keys are merged across the whole schema, since the lookup knows
        // only the key's name and not the kind of entry it belongs to.
        auto& set = (*valuesByKey_)[key];
        for (const auto& v : child->values)
          if (std::find(set.begin(), set.end(), v) == set.end()) set.push_back(v);
        // The lookup above may have just created this entry, so one without values is removed: a
        // later search that misses then means there is nothing to offer. `set` is invalid after
        // the erase and must not be used below.
        if (set.empty()) valuesByKey_->erase(key);
        self(self, child);
      }
      self(self, node->item);
    };
    visit(visit, &clashConfigSchema());
  }
  return *valuesByKey_;
}

std::optional<PenwrightCompletion> ScriptCompletionSource::operator()(
    const PenwrightCompletionRequest& request) {
  const QString text = request.textBeforeCaret().toString();
  if (scriptInComment(text)) return std::nullopt;

  if (const auto m = bracketKeyPattern().match(text); m.hasMatch()) {
    std::vector<QString> keys;
    if (m.capturedView(1) == u"config") {
      keys = configKeys();
    } else {
      // Any receiver not named `config` is treated as an entry, such as a proxy or a group,
      // because its type is unknown.
      for (const auto& [key, schema] : entryFields()) keys.push_back(key);
    }
    return penwright::completeFrom(m.capturedView(2), penwright::plainSuggestions(keys));
  }
  if (const auto m = stringValuePattern().match(text); m.hasMatch()) {
    QString key = m.captured(1);
    if (key.isEmpty()) key = m.captured(2);
    if (key.isEmpty()) key = m.captured(3);
    const auto& values = valuesByKey();
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return penwright::completeFrom(m.capturedView(4), penwright::plainSuggestions(it->second));
  }
  if (scriptInString(text)) return std::nullopt;

  if (const auto m = memberPattern().match(text); m.hasMatch()) {
    const QStringView receiver = m.capturedView(1);
    const QString dotPart = m.captured(2);
    const QStringView partial = m.capturedView(3);
    // A bare dot offers nothing; suggestions need at least one character after it.
    if (partial.isEmpty()) return std::nullopt;
    if (receiver == u"config") {
      Suggestions keys;
      for (const auto& key : configKeys()) {
        // `mixed-port` after a dot would read as a subtraction, so such a key turns `config.mi`
        // into `config['mixed-port']`, while `dns` gives `config.dns`.
        const QString body =
            isIdentifier(key) ? u'.' + key : QStringLiteral("['") + key + QStringLiteral("']");
        keys.push_back({key, std::nullopt, PenwrightSnippet{body}});
      }
      // Ranking uses the partial without its dot because the labels carry none; the prefix is
      // widened only afterwards.
      auto ranked = penwright::completeFrom(partial, keys);
      if (!ranked || ranked->suggestions.empty()) return std::nullopt;
      // Accepting replaces the dot too, so a key that is no identifier becomes ['key'].
      ranked->prefix = dotPart;
      return ranked;
    }
    Suggestions members;
    if (const auto* statics = staticMembers(receiver)) {
      members = calls(*statics, receiver.toString());
    } else {
      // The receiver's type is unknown, so array methods, string methods and entry fields are
      // offered together. `includes` is in both method lists, told apart by its detail.
      members = calls(arrayMethods(), QStringLiteral("Array"));
      const auto strings = calls(stringMethods(), QStringLiteral("String"));
      members.insert(members.end(), strings.begin(), strings.end());
      members.push_back({QStringLiteral("length"), std::nullopt, std::nullopt});
      for (const auto& [key, schema] : entryFields())
        if (isIdentifier(key)) members.push_back({key, std::nullopt, std::nullopt});
    }
    return penwright::completeFrom(partial, members);
  }

  const auto word = wordPattern().match(text);
  // A word such as `12` or `3x` begins with a digit and is no name, so nothing is offered.
  if (!word.hasMatch() || word.capturedView(0).front().isDigit()) return std::nullopt;
  const QStringView typed = word.capturedView(0);

  // The pattern accepts a word at the line's start or after `{` or `,`, which a statement can also
  // satisfy; the brace scan then tells the two apart.
  if (objectKeyPattern().match(text).hasMatch() &&
      isObjectLiteral(request, static_cast<int>(word.capturedStart(0)))) {
    Suggestions fields;
    for (const auto& [key, schema] : entryFields()) {
      const QString body =
          isIdentifier(key) ? key + QStringLiteral(": ") : u'\'' + key + QStringLiteral("': ");
      fields.push_back({key, schema->hint(), PenwrightSnippet{body}});
    }
    return penwright::completeFrom(typed, fields);
  }
  std::vector<QString> labels = keywords();
  labels.insert(labels.end(), globals().begin(), globals().end());
  labels.insert(labels.end(), request.words().begin(), request.words().end());
  return penwright::completeFrom(typed, penwright::plainSuggestions(labels));
}

}  // namespace tw::views
