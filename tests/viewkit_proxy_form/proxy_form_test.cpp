// The typed proxy form: the rows every type of the catalogue shows (where its required fields sit,
// what each row takes), the option rows (added, unlocked by a choice, removed, kept empty), the
// masked secrets, and what each typed edit stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/clash/proxy_field_catalogue.h"
#include "viewkit/proxy_field_texts.h"
#include "viewkit/proxy_form.h"

namespace tw::ui {
namespace {

using Keys = std::vector<std::string>;

// Drives the form as an editor would and checks the rows it derives. A proxy is a plain value:
// each edit takes one and returns the changed one, so the tests assign the result back to p. The
// form object is kept alongside, because it remembers what the proxy does not hold, such as
// revealed secrets and rows that were cleared. The rows are built again from both after an edit,
// and the helpers here pick them out by section or key.
class ProxyFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  const AppLocalizations& l10n() const { return *currentAppLocalizations(); }

  // The starting point of an unsaved proxy: id -1, an empty name and the type "ss". Tests that
  // need stored values write them into the definition before building the form.
  static CustomProxy fresh() {
    CustomProxy p;
    p.id = -1;
    p.definition = Json{{"name", ""}, {"type", "ss"}};
    return p;
  }
  // The default shape is that of a new proxy, which has no Delete row.
  std::vector<ProxyFormRow> rows(const ProxyForm& form, const CustomProxy& p,
                                 ProxyForm::Shape shape = {}) const {
    return form.rows(p, shape, l10n());
  }
  // Matches on the section's English title and keeps the order of the rows, so comparing the
  // result checks order as well as content.
  static Keys keysIn(const std::vector<ProxyFormRow>& rows, const std::string& section) {
    Keys out;
    for (const ProxyFormRow& r : rows)
      if (r.section == section) out.push_back(r.key);
    return out;
  }
  // Returns a pointer into the given vector, or null if no row has the key. With a temporary, as
  // in row(rows(form, p), key), the pointer is good until the end of that full expression, so use
  // it there or keep the vector in a variable.
  static const ProxyFormRow* row(const std::vector<ProxyFormRow>& rows, const std::string& key) {
    for (const ProxyFormRow& r : rows)
      if (r.key == key) return &r;
    return nullptr;
  }
};

// Every type the editor offers, from a new proxy switched to it: the basic rows, the network rows
// of EasyTier, the credentials under "Authentication", then every option it offers added one by
// one until "Add setting" is gone.
TEST_F(ProxyFormTest, TheFormBuildsEveryTypeOfTheCatalogue) {
  const Keys basic{"name", "type", "server", "port"};
  // For each type, first the required rows that follow the common ones in "Basic info", then the
  // rows of "Authentication", both in the order shown.
  const std::map<std::string, std::pair<Keys, Keys>> table{
      {"ss", {{"cipher"}, {"password"}}},
      {"ssr", {{"cipher", "protocol", "obfs"}, {"password"}}},
      {"socks5", {{}, {"username", "password"}}},
      {"http", {{}, {"username", "password"}}},
      {"vmess", {{"cipher", "alterId"}, {"uuid"}}},
      {"vless", {{}, {"uuid"}}},
      {"snell", {{}, {"psk"}}},
      {"trojan", {{}, {"password"}}},
      {"hysteria", {{"up", "down"}, {"authStr"}}},
      {"hysteria2", {{}, {"password"}}},
      {"wireguard", {{}, {"privateKey", "publicKey"}}},
      {"tuic", {{}, {"uuid", "password"}}},
      {"shadowquic", {{}, {"username", "password"}}},
      {"gost-relay", {{}, {"username", "password"}}},
      {"direct", {{}, {}}},
      {"dns", {{}, {}}},
      {"reject", {{}, {}}},
      {"rematch", {{}, {}}},
      {"ssh", {{}, {"username", "password"}}},
      {"mieru", {{"transport"}, {"username", "password"}}},
      {"anytls", {{}, {"password"}}},
      {"sudoku", {{}, {"key"}}},
      {"masque", {{}, {"privateKey", "publicKey"}}},
      {"trusttunnel", {{}, {"username", "password"}}},
      {"openvpn", {{}, {"username", "password"}}},
      {"tailscale", {{}, {}}},
      {"zerotier", {{}, {}}},
      {"easytier", {{}, {}}},
  };
  // Equal sizes, together with the lookup of each type below, keep the table and the catalogue in
  // step: a type added to one has to be added to the other.
  ASSERT_EQ(proxyTypes().size(), 28u);
  ASSERT_EQ(table.size(), 28u);
  for (const std::string& type : proxyTypes()) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(table.count(type));
    const auto& [required, credentials] = table.at(type);
    CustomProxy p = fresh();
    // The form is built on the "ss" proxy and then switched, which is the path a user takes, so
    // rows left over from "ss" would show up as a mismatch.
    ProxyForm form(p);
    p = form.setType(p, type);
    EXPECT_EQ(p.type(), type);
    auto shown = rows(form, p);

    // Builds the expected order: the common rows, then the type's required ones, then "udp" last.
    // For "vmess" that gives name, type, server, port, cipher, alterId, udp. "easytier" starts
    // without server and port.
    Keys expectBasic = type == "easytier" ? Keys{"name", "type"} : basic;
    expectBasic.insert(expectBasic.end(), required.begin(), required.end());
    expectBasic.push_back("udp");
    EXPECT_EQ(keysIn(shown, "Basic info"), expectBasic);
    EXPECT_EQ(keysIn(shown, "Authentication"), credentials);
    const Keys network = type == "easytier" ? Keys{"network-name", "network-secret", "peers",
                                                   "ipv4",         "hostname",       "exit-nodes"}
                                            : Keys{};
    EXPECT_EQ(keysIn(shown, "Network"), network);
    EXPECT_FALSE(row(shown, "delete")) << "a new proxy offers no Delete";

    // The sections keep their order; every row has a label, a unique key and, as a secret, a
    // mask; a required key says so.
    std::set<std::string> keys;
    // Starts below any valid index. Section indexes may repeat or grow from row to row but not
    // fall, so a section cannot resume after a later one has begun.
    int lastSection = -1;
    for (const ProxyFormRow& r : shown) {
      EXPECT_TRUE(keys.insert(r.key).second) << r.key;
      EXPECT_FALSE(r.label.empty()) << r.key;
      EXPECT_GE(r.sectionIndex, lastSection) << r.key;
      lastSection = r.sectionIndex;
      if (r.kind == ProxyRowKind::secret) EXPECT_TRUE(r.obscured) << r.key;
    }
    // The kind of a credential row comes from the catalogue: a field of kind secret gets a secret
    // row, any other a text row.
    for (const std::string& key : credentials)
      EXPECT_EQ(row(shown, key)->kind,
                proxyFieldKind(*proxyFieldOfKey(key)) == ProxyFieldKind::secret
                    ? ProxyRowKind::secret
                    : ProxyRowKind::text)
          << key;
    // Whether server and port are required depends on the type, so the expected hint is worked out
    // from the proxy's own list. "easytier" is left out because it has neither row.
    const Keys& must = p.requiredKeys();
    if (type != "easytier")
      for (const char* key : {"server", "port"})
        EXPECT_EQ(row(shown, key)->hint,
                  std::count(must.begin(), must.end(), key) ? "Required" : "Optional")
            << key;

    // Every offered option can be added, gets its removable row of its kind, and Add setting
    // goes once none is left. A choice may unlock more options; the loop takes those too.
    for (int guard = 0; guard < 200 && !form.addable(p).empty(); ++guard) {
      const ProxyField f = form.addable(p).front();
      const std::string key = proxyFieldName(f);
      p = form.addOption(p, f);
      const auto now = rows(form, p);
      const ProxyFormRow* added = row(now, key);
      ASSERT_TRUE(added) << key;
      EXPECT_TRUE(added->removable) << key;
      EXPECT_EQ(added->section, "Options") << key;
      if (proxyFieldKind(f) == ProxyFieldKind::toggle) {
        EXPECT_TRUE(added->checked) << key << " starts on";
      } else if (proxyFieldKind(f) == ProxyFieldKind::choice && !p.choicesOf(f).empty()) {
        EXPECT_EQ(added->value, p.choicesOf(f).front()) << key << " starts at its first choice";
      }
    }
    EXPECT_TRUE(form.addable(p).empty());
    EXPECT_FALSE(row(rows(form, p), "addSetting"));
  }
}

TEST_F(ProxyFormTest, ANewProxyIsAnSsProxyWithItsRequiredRowsHinted) {
  const CustomProxy p = fresh();
  ProxyForm form(p);
  const auto shown = rows(form, p);
  EXPECT_EQ(row(shown, "type")->value, "ss");
  EXPECT_EQ(row(shown, "cipher")->section, "Basic info");
  EXPECT_EQ(row(shown, "cipher")->hint, "Required");
  EXPECT_EQ(row(shown, "password")->section, "Authentication");
  EXPECT_EQ(row(shown, "password")->hint, "Required");
  EXPECT_EQ(row(shown, "name")->hint, "Name");
  EXPECT_EQ(row(shown, "name")->maxLength, 255);
  EXPECT_TRUE(row(shown, "name")->policyName);
  EXPECT_TRUE(row(shown, "port")->digitsOnly);
  EXPECT_TRUE(row(shown, "addSetting"));
  // The same proxy gains a Delete row through the shape alone; its id is still -1.
  EXPECT_TRUE(row(rows(form, p, {true, false}), "delete")) << "a stored proxy offers Delete";
}

// What each typed edit stores, and what emptying a row removes.
TEST_F(ProxyFormTest, TypedTextIsStoredAsItsKeyTakesIt) {
  struct Case {
    const char* key;
    const char* text;
    const char* path;
    Json stored;
  };
  // A nullptr here is a JSON null, which is what reading an absent key gives. Two rows are easy to
  // miss: commas are dropped from a name, so "a,b,c" becomes "abc", and "84x" is not cut down to
  // 84 but removes the port.
  const Case cases[] = {
      {"name", "a,b,c", "name", "abc"},
      {"name", "", "name", nullptr},
      {"port", "8443", "port", 8443},
      {"port", "84x", "port", nullptr},
      {"port", "", "port", nullptr},
      {"server", "example.com", "server", "example.com"},
      {"password", "s3cret", "password", "s3cret"},
      {"password", "", "password", nullptr},
      {"cipher", "rc4", "cipher", "aes-128-gcm"},  // a choice takes no typed text
      {"unknown", "x", "unknown", nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts again from stored old values, so a null afterwards shows that the edit
    // removed something: the port was 443 before "84x" was typed.
    CustomProxy p = fresh();
    p.definition["port"] = 443;
    p.definition["cipher"] = "aes-128-gcm";
    p.definition["password"] = "old";
    ProxyForm form(p);
    const CustomProxy next = form.setText(p, c.key, QString::fromUtf8(c.text));
    EXPECT_EQ(next._valueAt({c.path}), c.stored) << c.key << " <- " << c.text;
  }
  CustomProxy p = fresh();
  ProxyForm form(p);
  // Text that is too long is cut and not refused: 300 characters go in and 255 are stored.
  EXPECT_EQ(form.setText(p, "name", QString(300, QLatin1Char('n'))).name().size(), 255u);
  // Switching off stores false; it does not remove the key.
  EXPECT_EQ(form.setToggle(p, "udp", false)._valueAt({"udp"}), Json(false));
  EXPECT_EQ(form.setType(p, "ss"), p) << "the current type again changes nothing";
}

TEST_F(ProxyFormTest, AChoiceUnlocksItsOptionsAndTakesThemAwayAgain) {
  CustomProxy p = fresh();
  ProxyForm form(p);
  p = form.setType(p, "vmess");
  p = form.addOption(p, ProxyField::network);
  EXPECT_EQ(p.valueOf(ProxyField::network), Json("tcp")) << "its first choice";
  p = form.choose(p, ProxyField::network, "ws");
  // The options that depend on network being "ws". None of them is added by hand here; choosing
  // "ws" must bring all six rows.
  const Keys ws{"wsPath",       "wsHost", "wsHeaders", "wsMaxEarlyData", "wsEarlyDataHeaderName",
                "wsHttpUpgrade"};
  Keys options = keysIn(rows(form, p), "Options");
  for (const std::string& key : ws)
    EXPECT_TRUE(std::count(options.begin(), options.end(), key)) << key << " shows at once";
  p = form.setText(p, "wsPath", "/socket");
  // withShown() gives the proxy as it would be saved, noting the rows that are shown but have no
  // value. wsPath has one by now, wsHost does not.
  EXPECT_EQ(form.withShown(p).emptyOptions.count(ProxyField::wsHost), 1u)
      << "an unlocked row left empty is kept as empty";
  p = form.choose(p, ProxyField::network, "tcp");
  options = keysIn(rows(form, p), "Options");
  for (const std::string& key : ws)
    EXPECT_FALSE(std::count(options.begin(), options.end(), key)) << key << " goes";
  // Checks the proxy and not just the rows, since a hidden leftover path would still be part of
  // the definition.
  EXPECT_TRUE(p.valueOf(ProxyField::wsPath).is_null()) << "and its value with it";

  p = form.removeOption(p, ProxyField::network);
  EXPECT_TRUE(p.valueOf(ProxyField::network).is_null());
  EXPECT_FALSE(row(rows(form, p), "network"));
}

// Three options take three paths: udpOverTcp has a value from the start, interfaceName is typed
// into and then cleared, and routingMark is never touched. In the living form the cleared row
// stays. After saving, the toggle returns through its value and routingMark through emptyOptions,
// while interfaceName has neither and is gone.
TEST_F(ProxyFormTest, AnOptionAddedAndLeftEmptyComesBackAsAnEmptyRow) {
  CustomProxy p = fresh();
  ProxyForm form(p);
  p = form.addOption(p, ProxyField::udpOverTcp);
  p = form.addOption(p, ProxyField::interfaceName);
  p = form.setText(p, "interfaceName", "en0");
  p = form.setText(p, "interfaceName", "");
  EXPECT_TRUE(row(rows(form, p), "interfaceName")) << "a cleared row stays while the form lives";
  p = form.addOption(p, ProxyField::routingMark);
  const CustomProxy saved = form.withShown(p);
  EXPECT_EQ(saved.emptyOptions, (std::set<ProxyField>{ProxyField::routingMark}))
      << "only rows never typed into; a toggle starts with a value";

  // A new form knows nothing of the first one's rows, so whatever shows here came through the
  // saved proxy.
  ProxyForm reopened(saved);
  const auto shown = rows(reopened, saved);
  EXPECT_TRUE(row(shown, "routingMark"));
  EXPECT_TRUE(row(shown, "udpOverTcp"));
  EXPECT_FALSE(row(shown, "interfaceName"));
}

TEST_F(ProxyFormTest, ASecretShowsMaskedUntilTheUserRevealsIt) {
  CustomProxy p = fresh();
  p.definition["password"] = "hunter2";
  ProxyForm form(p);
  EXPECT_TRUE(row(rows(form, p), "password")->obscured);
  // Revealing is state of the form, kept by key. The call returns no changed proxy, and p stays as
  // it was.
  form.toggleRevealed("password");
  EXPECT_FALSE(row(rows(form, p), "password")->obscured);
  form.toggleRevealed("password");
  EXPECT_TRUE(row(rows(form, p), "password")->obscured);

  p = form.setType(p, "easytier");
  const auto shown = rows(form, p);
  EXPECT_TRUE(row(shown, "network-secret")->obscured);
  EXPECT_FALSE(row(shown, "server")) << "EasyTier has no server row";
}

// Rows and stored values are separate: a type without server and port rows must not erase them
// from the definition. A user who passes through "easytier" on the way to another type would
// otherwise lose the address already typed.
TEST_F(ProxyFormTest, SwitchingToEasyTierKeepsTheServerItHides) {
  CustomProxy p = fresh();
  p.definition["server"] = "example.com";
  p.definition["port"] = 443;
  ProxyForm form(p);
  p = form.setType(p, "easytier");
  EXPECT_EQ(p.server(), "example.com");
  EXPECT_EQ(p.port(), 443);
  // Back on a type that has the row, the server shows again without being entered a second time.
  p = form.setType(p, "trojan");
  EXPECT_EQ(row(rows(form, p), "server")->value, "example.com");
}

}  // namespace
}  // namespace tw::ui
