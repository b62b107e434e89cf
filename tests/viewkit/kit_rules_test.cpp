// The toolkit keeps its own copies of two app rules it cannot include: the list search and the
// web-address check. Each must answer as the app's own does.
#include <gtest/gtest.h>

#include "base/search_query.h"
#include "base/web_uri.h"
#include "ui/form/term_search.h"
#include "ui/form/web_address.h"

namespace tw {
namespace {

TEST(KitRules, TheListSearchMatchesAsTheRecordsSearch) {
  struct Case {
    const char* query;
    std::vector<std::optional<std::string>> fields;
  };
  const Case cases[] = {
      {"  Hong\tKONG  node ", {"Hong Kong node 01"}},
      {"kong hk", {"Hong Kong", std::nullopt, "HK-01"}},
      {"kong hk", {"Hong Kong"}},
      {"ab", {"a", "b"}},  // fields are joined by a line feed: no match across two
      {"", {}},
      {"   ", {"anything"}},
      {"ÄPFEL", {"äpfel und birnen"}},
      {"東京", {"東京 01"}},
      {"b\nc", {"a", "b c"}},
  };
  for (const Case& c : cases) {
    QStringList texts;
    for (const auto& field : c.fields)
      if (field) texts.append(QString::fromStdString(*field));
    const SearchQuery records(c.query);
    const ui::TermSearch kit(QString::fromUtf8(c.query));
    EXPECT_EQ(kit.hasTerms(), records.hasTerms()) << c.query;
    EXPECT_EQ(kit.matches(texts), records.matches(c.fields)) << c.query;
  }
}

TEST(KitRules, TheFormsWebAddressCheckAgreesWithTheAppsReader) {
  const char* cases[] = {"https://example.com/sub?token=1",
                         "http://example.com",
                         "ftp://files.example.com/a",
                         "HTTPS://EXAMPLE.COM",
                         "https://user:pa@ss@example.com/x",
                         "https://a@b@c@example.com",
                         "https://user@example.com/a@b",
                         "file:///etc/passwd",
                         "https:///nohost",
                         "example.com",
                         "javascript:alert(1)",
                         "",
                         "vmess://abc",
                         "https://exa mple.com",
                         "http://[::1]:8080/x",
                         "https://例え.jp/"};
  for (const char* text : cases)
    EXPECT_EQ(ui::isWebAddress(QString::fromUtf8(text)), isUrl(text)) << text;
}

}  // namespace
}  // namespace tw
