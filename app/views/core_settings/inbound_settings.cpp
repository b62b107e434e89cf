/*
 * Serves six settings rows from two holders: the controller, its secret and find process live in
 * the patch config, the authentication rows in the network settings. The row table gives each key
 * its label and control, while value, defaultValue and write map the key to its record by hand, so
 * a new row must be added in all of them. Writes go through the free rule functions, which take a
 * record and return the changed copy. Nothing is cached: each read asks the container again, and a
 * listener hears both holders.
 */
#include "views/core_settings/inbound_settings.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "base/random_secret.h"
#include "base/text_ext.h"
#include "providers/config/settings_providers.h"

namespace tw::views {

namespace {

constexpr std::string_view kController = "externalController";
constexpr std::string_view kSecret = "externalControllerSecret";
constexpr std::string_view kFindProcess = "findProcessMode";
constexpr std::string_view kAuthentication = "authentication";
constexpr std::string_view kAccount = "account";
constexpr std::string_view kPassword = "password";

struct Row {
  std::string_view key;
  SettingMeta meta;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {kController, setting::meta(setting::Toggle{"externalController"})},
      {kSecret,
       setting::meta(setting::Secret{.label = "externalControllerSecret", .maxLength = 512})},
      {kAuthentication, setting::meta(setting::Toggle{"authentication"})},
      {kAccount, setting::meta(setting::Text{.label = "account", .maxLength = 128})},
      {kPassword, setting::meta(setting::Secret{.label = "password", .maxLength = 512})},
      {kFindProcess, setting::meta(setting::Toggle{"findProcessMode"})},
  };
  return table;
}

// A key outside the table is a programming error and throws; has() is the test that does not.
const Row& rowOf(std::string_view key) {
  for (const Row& r : rows())
    if (r.key == key) return r;
  throw std::logic_error("The inbound rows have no setting \"" + std::string(key) + "\"");
}

}  // namespace

PatchClashConfig withControllerOpen(PatchClashConfig patch, bool open) {
  patch.externalController =
      open ? ExternalControllerStatus::open : ExternalControllerStatus::close;
  // Must follow the status change, since the secret depends on the new status: made on opening,
  // dropped on closing.
  return patch.ensureControllerSecret();
}

// Switching off changes only the flag, so the account and password are still there when it is
// switched on again. Switching on with an empty name replaces both values, even a password already
// set; with the name "ops" and no password, "ops" stays and only a password is made.
AuthenticationProps withAuthentication(AuthenticationProps auth, bool enable) {
  auth.enable = enable;
  // Never the local proxy behind an empty account: a fresh pair is made instead.
  if (enable && auth.username.empty()) {
    auth.username = generateRandomSecret(8);
    auth.password = generateRandomSecret(16);
  }
  // Nor behind a kept account with no password: the account stays, a password is made.
  if (enable && auth.password.empty()) auth.password = generateRandomSecret(16);
  return auth;
}

// For example, " ops:1 " gives "ops1". A text of nothing but colons gives an empty string, which
// write() then ignores.
std::string normalisedAccount(std::string_view text) {
  std::string out;
  for (char ch : trimmed(text))
    if (ch != ':') out.push_back(ch);
  return out;
}

InboundSettings::InboundSettings(std::function<state::Container&()> container)
    : container_(std::move(container)) {}

std::vector<std::string> InboundSettings::keys() const {
  std::vector<std::string> out;
  for (const Row& r : rows()) out.emplace_back(r.key);
  return out;
}

bool InboundSettings::has(std::string_view key) const {
  for (const Row& r : rows())
    if (r.key == key) return true;
  return false;
}

const SettingMeta& InboundSettings::meta(std::string_view key) const { return rowOf(key).meta; }

// None of these rows is a choice, so every key gets the same empty list; it is static because a
// reference is returned.
const std::vector<Json>& InboundSettings::options(std::string_view) const {
  static const std::vector<Json> none;
  return none;
}

Json InboundSettings::value(std::string_view key) const {
  state::Container& c = container_();
  const PatchClashConfig& patch = c.read(patchClashConfigProvider);
  const AuthenticationProps& auth = c.read(networkSettingProvider).authentication;
  if (key == kController) return patch.externalController == ExternalControllerStatus::open;
  if (key == kSecret) return patch.secret;
  // Only "always" reads as on; any other mode shows the switch off.
  if (key == kFindProcess) return patch.findProcessMode == FindProcessMode::always;
  if (key == kAuthentication) return auth.enable;
  if (key == kAccount) return auth.username;
  if (key == kPassword) return auth.password;
  throw std::logic_error("The inbound rows have no setting \"" + std::string(key) + "\"");
}

// The controller and find process defaults are fixed here as false. The others come from freshly
// built records, so a changed record default reaches those rows by itself.
Json InboundSettings::defaultValue(std::string_view key) const {
  const PatchClashConfig patch;
  const AuthenticationProps auth;
  if (key == kController) return false;
  if (key == kSecret) return patch.secret;
  if (key == kFindProcess) return false;
  if (key == kAuthentication) return auth.enable;
  if (key == kAccount) return auth.username;
  if (key == kPassword) return auth.password;
  throw std::logic_error("The inbound rows have no setting \"" + std::string(key) + "\"");
}

// A key without a row is ignored here, whereas value() and defaultValue() throw.
void InboundSettings::write(std::string_view key, const Json& value) {
  state::Container& c = container_();
  auto patch = [&c](auto change) { c.notifier(patchClashConfigProvider).update(change); };
  // Replaces only the authentication part and hands the other network settings back unchanged. The
  // change is captured by reference, so it relies on update() running it before returning.
  auto auth = [&c](auto change) {
    c.notifier(networkSettingProvider).update([&change](NetworkProps p) {
      p.authentication = change(std::move(p.authentication));
      return p;
    });
  };
  if (key == kController) {
    const bool open = value.get<bool>();
    patch([open](PatchClashConfig p) { return withControllerOpen(std::move(p), open); });
  } else if (key == kSecret) {
    const std::string secret = trimmed(value.get<std::string>());
    // Blank input keeps the stored secret; otherwise an open controller could be left without one.
    if (secret.empty()) return;
    patch([&secret](PatchClashConfig p) {
      p.secret = secret;
      return p;
    });
  } else if (key == kFindProcess) {
    const bool on = value.get<bool>();
    patch([on](PatchClashConfig p) {
      p.findProcessMode = on ? FindProcessMode::always : FindProcessMode::off;
      return p;
    });
  } else if (key == kAuthentication) {
    const bool on = value.get<bool>();
    auth([on](AuthenticationProps a) { return withAuthentication(std::move(a), on); });
  } else if (key == kAccount) {
    const std::string name = normalisedAccount(value.get<std::string>());
    // Checked after normalising, so ":" counts as empty too and the old account stays. An empty
    // name would undo what withAuthentication ensures.
    if (name.empty()) return;
    auth([&name](AuthenticationProps a) {
      a.username = name;
      return a;
    });
  } else if (key == kPassword) {
    const std::string password = trimmed(value.get<std::string>());
    if (password.empty()) return;
    auth([&password](AuthenticationProps a) {
      a.password = password;
      return a;
    });
  }
}

state::Subscription InboundSettings::listen(std::function<void()> changed) {
  state::Container& c = container_();
  // The rows draw on both holders, so one listener would miss half the changes. The shared pair
  // lets the cancel closure own both subscriptions, and cancelling the returned one ends both.
  auto both = std::make_shared<std::pair<state::Subscription, state::Subscription>>(
      c.listen(patchClashConfigProvider, [changed](const auto*, const auto&) { changed(); }),
      c.listen(networkSettingProvider, [changed](const auto*, const auto&) { changed(); }));
  return state::Subscription(life_, [both] {
    both->first.cancel();
    both->second.cancel();
  });
}

// Visibility follows the stored switches, so a hidden row keeps its value. The switches themselves
// always show, or nothing could bring the other rows back.
bool InboundSettings::present(std::string_view key) const {
  if (key == kSecret) return value(kController).get<bool>();
  if (key == kAccount || key == kPassword) return value(kAuthentication).get<bool>();
  return true;
}

}  // namespace tw::views
