// Figures for the proxy pool edited as share links, 5,000 proxies: the whole work a user waits
// for, from the quick edit's request (the pool encoded) through the applied text (the changed
// lines decoded and checked, the dropped ones read back, the new pool matched, merged and
// stored), once with one line changed and once with every line changed. The floor, in the same
// run, is one stand-in core call carrying the same bytes: the 5,000 links decoded. The stand-in
// core's method table runs in-process behind a codec that writes and reads every request and
// answer as the socket would carry it. Prints the figures; asserts nothing.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/views_profiles/profiles_bench.h"
#include "core_state.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/import/share_link_edit.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/proxy_pool_view_model.h"

namespace {

using namespace tw;
constexpr int kProxies = 5000;

// The stand-in core's methods, called as over the socket: the arguments and the answer each go
// through their text.
class InProcessCore {
 public:
  InProcessCore() { standin::registerProxyMethods(table_); }
  Json call(const std::string& method, const Json& arguments) {
    const std::string sent = arguments.dump();
    const auto* handler = table_.find(method);
    const standin::Json answer = (*handler)(standin::Json::parse(sent), state_);
    return Json::parse(answer.dump());
  }
  ShareLinkCodec codec() {
    return {[this](std::vector<Json> definitions) {
              std::vector<std::string> out;
              for (const Json& l : call("encodeShareLinks", Json(definitions)))
                out.push_back(l.get<std::string>());
              return async::makeReadyFuture(std::move(out));
            },
            [this](std::vector<std::string> links) {
              std::vector<std::vector<Json>> out;
              for (const Json& defs : call("decodeShareLinks", Json(links)))
                out.push_back(defs.get<std::vector<Json>>());
              return async::makeReadyFuture(std::move(out));
            }};
  }
  ProxyValidator validator() {
    return [this](std::vector<Json> definitions) {
      std::vector<std::string> out;
      for (const Json& t : call("validateProxies", Json(definitions)))
        out.push_back(t.get<std::string>());
      return async::makeReadyFuture(std::move(out));
    };
  }

 private:
  standin::MethodTable table_;
  standin::CoreState state_;
};

CustomProxyList pool() {
  CustomProxyList out;
  for (int i = 0; i < kProxies; ++i) {
    CustomProxy p;
    p.id = 100000 + i;
    p.definition = Json{{"name", "proxy-" + std::to_string(i)},
                        {"type", "ss"},
                        {"server", "s" + std::to_string(i) + ".example.com"},
                        {"port", 8388},
                        {"cipher", "aes-128-gcm"},
                        {"password", "secret-" + std::to_string(i)},
                        {"udp", true}};
    out.push_back(std::move(p));
  }
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Run {
  test::ProfilesBench bench;
  InProcessCore core;
  std::shared_ptr<test::RecordingDialogs> dialogs = test::RecordingDialogs::make();
  std::unique_ptr<test::ViewFixture> f;
  state::Subscription keep, keepPool;

  Run() {
    f = std::make_unique<test::ViewFixture>(
        bench.overrides({test::RecordingDialogs::in(dialogs),
                         proxyValidatorProvider.overrideWithValue(core.validator()),
                         shareLinkCodecProvider.overrideWithValue(core.codec())}));
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    keepPool = c().listen(customProxiesProvider, [](const auto*, const auto&) {});
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }

  // One quick edit from a fresh pool, `edit` turning the shown text into the applied one: the
  // pool encoded and shown as the quick edit does it, then the text applied. -1 when it did
  // not apply as it should.
  double once(const std::function<std::string(const std::string&)>& edit) {
    c().notifier(customProxiesProvider).setAll(pool());
    idle();
    views::ProxyPoolViewModel vm(&c());
    idle();
    const std::vector<CustomProxy> snapshot = *c().read(customProxiesProvider).valueOrNull();
    QElapsedTimer t;
    t.start();
    std::vector<Json> definitions;
    definitions.reserve(snapshot.size());
    for (const CustomProxy& p : snapshot) definitions.push_back(p.definition);
    auto encoding = c().read(shareLinkCodecProvider).encode(std::move(definitions));
    idle();
    const std::vector<std::string> links = encoding.value();
    const std::string shown = ShareLinkEdit::textOf(links);
    const double opening = t.nsecsElapsed() / 1e6;
    // The user's typing is no part of the figure.
    const std::string edited = edit(shown);
    // Asked before proxies whose line changed name are replaced: yes.
    dialogs->queued.assign(4, true);
    t.restart();
    auto applied = vm.applyLinks(snapshot, links, shown, edited);
    idle();
    const double ms = opening + t.nsecsElapsed() / 1e6;
    const auto* now = c().read(customProxiesProvider).valueOrNull();
    if (!applied.isReady() || applied.hasError() || !applied.value() || !now ||
        now->size() != snapshot.size())
      return -1;
    return ms;
  }
  // The floor: one call carrying the links.
  double floor() {
    std::vector<std::string> links;
    for (const CustomProxy& p : pool()) links.push_back(standinLink(p));
    QElapsedTimer t;
    t.start();
    auto decoding = core.codec().decode(links);
    idle();
    const double ms = t.nsecsElapsed() / 1e6;
    return decoding.value().size() == links.size() ? ms : -1;
  }
  std::string standinLink(const CustomProxy& p) {
    return core.codec().encode({p.definition}).value().front();
  }
};

// Each line's server changed: the names stay, so every proxy keeps its id.
std::string everyLine(const std::string& text) {
  std::string out = text;
  for (std::size_t at = out.find(".example.com"); at != std::string::npos;
       at = out.find(".example.com", at + 1))
    out.replace(at, 12, ".example.net");
  return out;
}

// The last line only.
std::string oneLine(const std::string& text) {
  std::string out = text;
  const std::size_t at = out.rfind(".example.com");
  if (at != std::string::npos) out.replace(at, 12, ".example.net");
  return out;
}

}  // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  test::viewTestApp();
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  Run run;
  std::vector<double> floors, ones, everys;
  for (int i = 0; i < 7; ++i) {
    floors.push_back(run.floor());
    ones.push_back(run.once(oneLine));
    everys.push_back(run.once(everyLine));
  }
  const double floor = median(floors), one = median(ones), every = median(everys);
  if (*std::min_element(floors.begin(), floors.end()) < 0 ||
      *std::min_element(ones.begin(), ones.end()) < 0 ||
      *std::min_element(everys.begin(), everys.end()) < 0) {
    std::printf("a quick edit did not apply as it should\n");
    return 1;
  }
  std::printf("proxy pool as share links, %d proxies, 7 runs, medians\n", kProxies);
  std::printf("  one stand-in core call of the links (floor): %8.2f ms\n", floor);
  std::printf("  quick edit, one line changed:                %8.2f ms  %.2fx\n", one, one / floor);
  std::printf("  quick edit, every line changed:              %8.2f ms  %.2fx\n", every,
              every / floor);
  std::printf(
      "  (every line changed makes four core calls: encode, decode, check, and the\n"
      "   dropped links read back)\n");
  return 0;
}
