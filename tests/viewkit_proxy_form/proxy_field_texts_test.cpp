// The catalogue as a form reads it: labels (shared where two fields mean one thing), the add
// sheet's sections, credentials and input lengths.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "viewkit/proxy_field_texts.h"

namespace tw::ui {
namespace {

using F = ProxyField;

// Checks the lookups that turn a proxy field into what a form shows: its label, its section and
// its input length. Rules that hold for the whole catalogue are checked by walking the enum's
// values, so a newly added field is tested without touching this code, while small tables pin
// chosen fields to exact answers. The texts are loaded once for the suite, before the tests read
// them.
class ProxyFieldTextsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  // Dereferences the current texts without a check, so it relies on the suite set-up having loaded
  // them.
  const AppLocalizations& l10n() const { return *currentAppLocalizations(); }
};

TEST_F(ProxyFieldTextsTest, EveryFieldHasALabelAndFieldsMeaningOneThingShareIt) {
  for (ProxyField f : Enum<ProxyField>::values())
    EXPECT_FALSE(proxyFieldLabel(f, l10n()).isEmpty()) << proxyFieldName(f);
  struct Case {
    ProxyField a, b;
    const char* label;
  };
  // Pairs of fields under different names that must read the same to the user, such as sni and
  // servername.
  const Case shared[] = {
      {F::psk, F::preSharedKey, "Pre-shared key"},
      {F::sni, F::servername, "SNI"},
      {F::tls, F::pluginTls, "TLS"},
      {F::password, F::authStr, "Password"},
      {F::obfsPassword, F::obfsSecret, "Obfuscation password"},
      {F::pluginVersion, F::version, "Protocol version"},
      {F::key, F::pluginKey, "Key"},
  };
  // Both sides are compared with the literal and not with each other, so a label that is wrong for
  // both still fails.
  for (const Case& c : shared) {
    EXPECT_EQ(proxyFieldLabel(c.a, l10n()), c.label) << proxyFieldName(c.a);
    EXPECT_EQ(proxyFieldLabel(c.b, l10n()), c.label) << proxyFieldName(c.b);
  }
  EXPECT_EQ(proxyFieldLabel(F::wsHeaders, l10n()), "WebSocket Headers");
  EXPECT_EQ(proxyFieldLabel(F::httpHeaders, l10n()), "HTTP Headers");
}

TEST_F(ProxyFieldTextsTest, CredentialsAreAuthenticationAndTheOthersTheirGroup) {
  int credentials = 0;
  for (ProxyField f : Enum<ProxyField>::values()) {
    if (!proxyFieldIsCredential(f)) continue;
    ++credentials;
    EXPECT_EQ(proxyFieldSection(f), ProxyFieldSection::authentication) << proxyFieldName(f);
  }
  // Pins the size of the set, as the loop above would also pass if no field were a credential.
  // Making another field a credential means raising this number.
  EXPECT_EQ(credentials, 10);
  struct Case {
    ProxyField f;
    ProxyFieldSection section;
  };
  // pluginPassword is the telling row: it lands in "other", so by the rule checked above it is not
  // a credential, whatever its name suggests.
  const Case cases[] = {
      {F::network, ProxyFieldSection::transport},    {F::mekyaUrl, ProxyFieldSection::transport},
      {F::realityShortId, ProxyFieldSection::tls},   {F::skipCertVerify, ProxyFieldSection::tls},
      {F::ipVersion, ProxyFieldSection::connection}, {F::tfo, ProxyFieldSection::connection},
      {F::cipher, ProxyFieldSection::other},         {F::pluginPassword, ProxyFieldSection::other},
  };
  for (const Case& c : cases) EXPECT_EQ(proxyFieldSection(c.f), c.section) << proxyFieldName(c.f);
  EXPECT_EQ(proxyFieldSectionTitle(ProxyFieldSection::tls, l10n()), "TLS");
  EXPECT_EQ(proxyFieldSectionTitle(ProxyFieldSection::connection, l10n()), "Connection");
}

TEST_F(ProxyFieldTextsTest, InputLengthsFollowTheField) {
  struct Case {
    ProxyField f;
    int length;
  };
  const Case cases[] = {
      {F::username, 128},    {F::interfaceName, 64}, {F::allowedIps, 64}, {F::wsPath, 2048},
      {F::pluginPath, 2048}, {F::dns, 2048},         {F::password, 512},  {F::sni, 512},
  };
  for (const Case& c : cases) EXPECT_EQ(proxyFieldMaxLength(c.f), c.length) << proxyFieldName(c.f);
  // Numeric fields get their length from their kind, so this walks the catalogue where the table
  // above names single fields.
  for (ProxyField f : Enum<ProxyField>::values())
    if (proxyFieldKind(f) == ProxyFieldKind::number)
      EXPECT_EQ(proxyFieldMaxLength(f), 10) << proxyFieldName(f) << " is a plain number";
}

}  // namespace
}  // namespace tw::ui
