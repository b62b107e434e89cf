// Rewrites of loosely written YAML, as a table: each text, the context it is read in, the
// rewrite, what the message will say was fixed, and whether it holds a list of mappings.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "relaxed_fixture.h"
#include "yaml/relaxed_yaml.h"
#include "yaml/yaml_reader.h"

namespace tw {
namespace {

// Runs relaxYaml over a table of loose texts and compares the rewrite, the mask of fixes and the
// list flag exactly. Ctx names the schema context in a row, and contextOf turns it into pointers
// into one shared set of schemas. The same test body then parses the rewrite and uses wordsOf to
// compare the words before and after, so that a row whose expected text had itself lost a value
// would still fail. Contexts that are no mapping are tested apart, since they give no rewrite to
// compare.
enum class Ctx { config, dns, proxy };

struct RelaxCase {
  const char* name;
  Ctx context;
  const char* text;
  const char* rewrite;
  // The whole mask is compared, so a fix reported without cause fails the row just as a missing
  // one does. Zero means that a rewrite is returned with nothing to report.
  uint32_t fixes;
  bool listOfMaps = false;
  bool parses = true;  // the rewrite is well-formed YAML
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures
// instead of the bytes of the struct.
void PrintTo(const RelaxCase& c, std::ostream* os) { *os << c.name; }

// The contexts hold pointers into this object, so it has to outlive every context made from it. A
// local one would leave them dangling.
const test::RelaxedSchemas& schemas() {
  static const test::RelaxedSchemas s;
  return s;
}

RelaxedContext contextOf(Ctx c) {
  switch (c) {
    case Ctx::config:
      return schemas().config();
    case Ctx::dns:
      return schemas().dnsSection();
    case Ctx::proxy:
      return schemas().oneProxy();
  }
  // Reached only by a value outside the enum. The default context has no schema, and relaxYaml
  // gives no rewrite for it.
  return {};
}

// The words a text holds outside its comments, lower-cased: a rewrite keeps every one.
std::multiset<std::string> wordsOf(std::string_view text, bool dropComments) {
  std::multiset<std::string> words;
  size_t start = 0;
  // The comparison includes text.size(), so an empty text or the empty piece after a final newline
  // gets one harmless pass. The next start is then size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (dropComments) {
      const size_t first = line.find_first_not_of(" \t");
      if (first != std::string_view::npos && line[first] == '#') line = {};
      // Only a '#' after a space starts a comment: "- a #b" is cut to "- a", while the quoted '#x'
      // keeps its word. Quotes are not tracked, so a new row with " #" inside a quoted value would
      // have the rest of that line left out of the check.
      if (const size_t hash = line.find(" #"); hash != std::string_view::npos)
        line = line.substr(0, hash);
    }
    std::string word;
    // The added space ends the last word of the line, which would otherwise never be inserted.
    for (char c : std::string(line) + " ") {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '.') {
        // Lower case lets "Port" in the text match "port" in the rewrite, where the key takes the
        // schema's spelling.
        word += char(std::tolower(static_cast<unsigned char>(c)));
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
    start = end + 1;
  }
  return words;
}

class RelaxYamlTable : public testing::TestWithParam<RelaxCase> {};

TEST_P(RelaxYamlTable, RewritesKeepsEveryValueAndReportsItsFixes) {
  const RelaxCase& c = GetParam();
  // Called without a parse first, so texts that are already valid YAML are rewritten here too,
  // unlike in readRelaxed.
  const auto rewrite = relaxYaml(c.text, contextOf(c.context));
  ASSERT_TRUE(rewrite);
  EXPECT_EQ(rewrite->text, c.rewrite);
  EXPECT_EQ(rewrite->fixes, c.fixes);
  EXPECT_EQ(rewrite->listOfMaps, c.listOfMaps);
  if (c.parses) EXPECT_NO_THROW(loadYaml(rewrite->text)) << rewrite->text;

  // Nothing but comments and the section's header goes.
  std::multiset<std::string> before = wordsOf(c.text, true);
  // Erasing through the iterator removes a single "dns", so a second one used as a value would
  // still have to survive. The count comes first because some rows in this context have no header
  // line, and erasing the end iterator is undefined.
  if (c.context == Ctx::dns && wordsOf(c.text, true).count("dns"))
    before.erase(before.find("dns"));  // the header line
  // Comments stay in on this side, because a rewrite may keep one: "port: 7890 # main" does. The
  // extra word does no harm, since the check below only asks that no word became rarer.
  const std::multiset<std::string> after = wordsOf(rewrite->text, false);
  // Counts are compared and not mere presence, so losing one of two equal values fails as well.
  for (const std::string& w : before) EXPECT_TRUE(after.count(w) >= before.count(w)) << w;
}

// In the first row, "-secondary # spare" becomes "- secondary": the added space counts as a list
// item fix and the lost comment as something left out. Each rewrite ends in a newline even where
// the text does not, and that alone sets no bit, as the row with the glued URL shows. The lambda
// makes the row's name part of the test's name, so names must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Texts, RelaxYamlTable,
    testing::Values(
        RelaxCase{"WrongIndentationWideColonLooseItems", Ctx::config,
                  "dns:\nenable\xef\xbc\x9atrue\nnameserver:\n- primary\n-secondary # spare",
                  "dns:\n  enable: true\n  nameserver:\n    - primary\n    - secondary\n",
                  kRelaxedIndentation | kRelaxedColons | kRelaxedListItems | kRelaxedLeftOut},
        RelaxCase{"KeyCaseGluedValueTabsAndOneLineList", Ctx::config,
                  "Port:7890\ndns:\n\tenable: true\n\tnameserver: primary\xef\xbc\x8csecondary",
                  "port: 7890\ndns:\n  enable: true\n  nameserver:\n    - primary\n"
                  "    - secondary\n",
                  kRelaxedIndentation | kRelaxedColons | kRelaxedKeyCase | kRelaxedListItems},
        RelaxCase{"RuleItemsQuotedFlowValueKept", Ctx::config,
                  "rules:\n- MATCH,proxy: a\n-  '#x'\ndns:\n  fake-ip-filter: [a, b]",
                  "rules:\n  - 'MATCH,proxy: a'\n  - '#x'\ndns:\n  fake-ip-filter: [a, b]\n",
                  kRelaxedIndentation | kRelaxedListItems},
        RelaxCase{"WrapperHeaderDropped", Ctx::dns, "DNS\xef\xbc\x9a\nenable: true",
                  "enable: true\n", kRelaxedLeftOut},
        // The quick edit of the DNS section, typed with full-width colons throughout.
        RelaxCase{"DnsSectionWithWideColons", Ctx::dns,
                  "dns\xef\xbc\x9a\n  enable\xef\xbc\x9a true\n  nameserver\xef\xbc\x9a\n"
                  "  - 223.5.5.5\n  - 119.29.29.29",
                  "enable: true\nnameserver:\n  - 223.5.5.5\n  - 119.29.29.29\n",
                  kRelaxedIndentation | kRelaxedColons | kRelaxedLeftOut},
        RelaxCase{"WideSpacesAsIndentation", Ctx::dns,
                  "nameserver-policy:\n\xe3\x80\x80'+.lan': 10.0.0.1\n"
                  "\xc2\xa0\xc2\xa0'+.home':   10.0.0.2",
                  "nameserver-policy:\n  '+.lan': 10.0.0.1\n  '+.home': 10.0.0.2\n",
                  kRelaxedIndentation | kRelaxedColons},
        RelaxCase{"BlankLinesCommentsAndTrailingSpaceGo", Ctx::config,
                  "# top\nport: 7890 # main   \n\n   \nrules:\n  - a # why\n",
                  "port: 7890 # main\nrules:\n  - a\n", kRelaxedLeftOut},
        RelaxCase{"OneLineListLosesItsComment", Ctx::config, "dns:\n  nameserver: a, b # spare",
                  "dns:\n  nameserver:\n    - a\n    - b\n", kRelaxedListItems | kRelaxedLeftOut},
        RelaxCase{"GluedUrlIsNotSplit", Ctx::config, "port:http://x:1", "port:http://x:1\n", 0},
        RelaxCase{"FirstItemWithAKnownKeyLosesItsDash", Ctx::proxy,
                  "- name: a\n  type: ss\n  server: 1.2.3.4",
                  "name: a\ntype: ss\nserver: 1.2.3.4\n", kRelaxedIndentation | kRelaxedListItems,
                  true},
        RelaxCase{"FirstItemWithAnUnknownKeyKeepsIt", Ctx::proxy, "- cipher: x", "- cipher: x\n", 0,
                  true},
        // Keys of a list of mappings are placed by indentation: "type" leaves its item.
        RelaxCase{"ListOfMapsKeyLeavesItsItem", Ctx::config, "proxies:\n- name: a\n  type: ss",
                  "proxies:\n  - name: a\ntype: ss\n", kRelaxedIndentation, true},
        RelaxCase{"BlockScalarKeepsRelativeIndentation", Ctx::config,
                  "script: |\n    line1\n      line2\nport: 1",
                  "script: |\n  line1\n    line2\nport: 1\n", kRelaxedIndentation},
        RelaxCase{"EmptyItemStaysADash", Ctx::config, "rules:\n  -\n  - a", "rules:\n  -\n  - a\n",
                  0},
        RelaxCase{"OutputIndentsComeFromTheFrame", Ctx::config,
                  "dns:\n     enable: true\n     nameserver:\n        - a\nport: 1",
                  "dns:\n  enable: true\n  nameserver:\n    - a\nport: 1\n", kRelaxedIndentation},
        // A user-named key under a mapping of named entries opens the entries' own schema.
        RelaxCase{"FreeKeysTakeTheItemSchema", Ctx::config,
                  "proxy-providers:\n  mine:\n   Type: http\n   port:  80",
                  "proxy-providers:\n  mine:\n    type: http\n    port: 80\n",
                  kRelaxedIndentation | kRelaxedColons | kRelaxedKeyCase},
        RelaxCase{"ItemsThatNeedQuotes", Ctx::config,
                  "rules:\n- *star\n- it's: here\n- a #b\n- ok:\n- x,y",
                  "rules:\n  - '*star'\n  - 'it''s: here'\n  - a\n  - 'ok:'\n  - x,y\n",
                  kRelaxedIndentation | kRelaxedListItems | kRelaxedLeftOut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelaxYaml, AContextThatIsNoMappingNeverRewrites) {
  // The temporary schemas live until the end of the full expression, so the context's pointers are
  // still valid during the call.
  EXPECT_FALSE(relaxYaml("- a\n-b", test::RelaxedSchemas().rulesList()));
  EXPECT_FALSE(relaxYaml("a: 1", RelaxedContext{}));
}

}  // namespace
}  // namespace tw
