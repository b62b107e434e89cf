// The index of names a YAML configuration defines, built in one pass that skips most lines with
// a character check before any pattern runs, and kept over edits that cannot touch a name.
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "views/editor/completion/clash_completion.h"

namespace tw::views {

namespace {

enum class Section { other, proxies, groups, proxyProviders, ruleProviders, subRules };

Section sectionOf(const QString& key) {
  if (key == u"proxies") return Section::proxies;
  if (key == u"proxy-groups") return Section::groups;
  if (key == u"proxy-providers") return Section::proxyProviders;
  if (key == u"rule-providers") return Section::ruleProviders;
  if (key == u"sub-rules") return Section::subRules;
  return Section::other;
}

bool listsEntries(Section s) { return s == Section::proxies || s == Section::groups; }
bool listsKeys(Section s) {
  return s == Section::proxyProviders || s == Section::ruleProviders || s == Section::subRules;
}

int spacesOf(QStringView line) {
  int n = 0;
  while (n < line.size() && line[n] == u' ') ++n;
  return n;
}

// A dash followed by a space or the line's end, at `at`.
bool dashAt(QStringView line, int at) {
  return at < line.size() && line[at] == u'-' && (at + 1 == line.size() || line[at + 1] == u' ');
}

struct Item {
  // Column of the entry's keys, not of its dash: 4 for "  - name: A". Later lines of the entry
  // count only at this column, so a deeper "name" is ignored.
  int column = 0;
  std::optional<QString> name;
  std::optional<QString> type;
};

const QRegularExpression& flowField() {
  // A field counts only at the start or after "{" or ",", so "servername: x" does not match as
  // "name". Group 2 keeps any quotes, which the caller removes.
  static const QRegularExpression re(
      QStringLiteral(R"re((?:^|[{,])\s*(name|type)\s*:\s*('[^']*'|"[^"]*"|[^,}]*))re"));
  return re;
}

}  // namespace

DocumentNames DocumentNames::build(penwright::CompletionLines& lines) {
  DocumentNames out;
  Section section = Section::other;
  std::optional<Item> item;
  int namesIndent = -1;  // the section's entry column, -1 before its first entry
  // The names kept so far: a profile of thousands of proxies must not compare each with all.
  QSet<QString> groupNames, proxyNames;
  const auto finish = [&] {
    // The first of several equal names wins, with its type; entries with no name or an empty one
    // are dropped.
    if (item && item->name && !item->name->isEmpty()) {
      const bool groups = section == Section::groups;
      auto& list = groups ? out.groups : out.proxies;
      auto& known = groups ? groupNames : proxyNames;
      if (!known.contains(*item->name)) {
        known.insert(*item->name);
        list.emplace_back(*item->name, item->type.value_or(QString()));
      }
    }
    item.reset();
  };
  const int count = lines.length();
  for (int n = 0; n < count; ++n) {
    const QStringView text = lines.view(n);
    const int spaces = spacesOf(text);
    if (spaces == text.size()) continue;
    const bool dash = dashAt(text, spaces);
    // The cheap filter: most lines of a large profile (rules, proxy fields) end here.
    bool keep = false;
    if (spaces == 0 && !dash) {
      keep = true;
    } else if (listsKeys(section)) {
      // Until the first entry fixes namesIndent, any indented non-dash line may be that entry;
      // afterwards only its column can hold a name, so fields nested under a provider are skipped
      // unparsed.
      keep = !dash && (namesIndent < 0 || spaces == namesIndent);
    } else if (listsEntries(section)) {
      if (dash) {
        keep = true;
      } else if (item && spaces == item->column) {
        // Only a plain or quoted "name" or "type" can matter here. The prefix test also lets
        // "name-x" through; the exact comparison after parsing rejects it.
        const QStringView rest = text.mid(spaces);
        keep = rest.startsWith(u"name") || rest.startsWith(u"type") || rest.startsWith(u'"') ||
               rest.startsWith(u'\'');
      }
    }
    if (!keep) continue;
    const auto line = YamlLine::parse(text);
    if (!line) continue;
    if (line->indent == 0 && !line->isItem) {
      // The last entry must be stored before `section` changes, since finish() picks the list by
      // the current section: with "proxy-groups:" after "proxies:", the last proxy would otherwise
      // land among the groups.
      finish();
      const QString key = line->key.value_or(QString());
      section = sectionOf(key);
      out.sections.emplace_back(n, section != Section::other);
      namesIndent = -1;
      continue;
    }
    if (listsEntries(section)) {
      // The first dash fixes the entry column. Dashes at other indents, such as a group's own
      // member list, start no entry: with "  - name: G" the column is 2, and "      - A" below it
      // is passed over.
      if (line->isItem && (namesIndent < 0 || line->indent == namesIndent)) {
        if (namesIndent < 0) namesIndent = line->indent;
        finish();
        item = Item{line->column, std::nullopt, std::nullopt};
        if (line->content.startsWith(u'{')) {
          auto it = flowField().globalMatch(line->content);
          while (it.hasNext()) {
            const auto m = it.next();
            const QString value = unquoteYaml(m.capturedView(2));
            if (m.capturedView(1) == u"name")
              item->name = value;
            else
              item->type = value;
          }
          // A flow entry is read from this line alone and stored at once; `item` is then empty, so
          // the following lines cannot change it.
          finish();
          continue;
        }
      }
      // Also reached by the dash line itself, so "- name: A" supplies its name here.
      if (item && line->column == item->column && line->key) {
        if (*line->key == u"name") item->name = line->value;
        if (*line->key == u"type") item->type = line->value;
      }
    } else if (listsKeys(section)) {
      if (line->isItem || !line->key) continue;
      if (namesIndent < 0) namesIndent = line->indent;
      if (line->indent != namesIndent) continue;
      auto& list = section == Section::proxyProviders  ? out.proxyProviders
                   : section == Section::ruleProviders ? out.ruleProviders
                                                       : out.subRules;
      list.push_back(*line->key);
    }
  }
  finish();
  return out;
}

bool DocumentNames::follow(const penwright::LineEdit& edit, penwright::CompletionLines& lines) {
  if (edit.line + edit.inserted >= lines.length()) return false;
  const std::pair<int, bool>* holding = nullptr;
  for (const auto& s : sections) {
    if (s.first < edit.line) {
      holding = &s;
      continue;
    }
    if (s.first <= edit.line + edit.removed) return false;  // a section's own line changed
    break;
  }
  if (holding && holding->second) return false;
  for (int n = edit.line; n <= edit.line + edit.inserted; ++n) {
    const QStringView text = lines.view(n);
    const int spaces = spacesOf(text);
    if (spaces > 0 || spaces == text.size() || dashAt(text, 0) || text.startsWith(u'#')) continue;
    return false;  // a new top-level key or value
  }
  const int shift = edit.inserted - edit.removed;
  for (auto& s : sections)
    if (s.first > edit.line) s.first += shift;
  return true;
}

}  // namespace tw::views
