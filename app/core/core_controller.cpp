/*
 * Turns typed requests into core calls and the answers back into typed values. The calls go
 * through invoke to the service, and the helpers built on it settle what a missing answer means:
 * invokeMessage and invokeTextList throw, invokeBool says false, invokeIgnored drops it, and
 * invokeUnobserved logs failed calls without handing them to anyone. Other methods check the JSON
 * type themselves and answer with an empty value or an exception. Profile files are handed to the
 * core by path, and validateProfile may rewrite the one it is given.
 */
#include "core/core_controller.h"
#include "base/compact_error.h"

#include "platform/async/worker_pool.h"

#include <fstream>

#include "base/common_print.h"
#include "base/app_path.h"
#include "base/file_ext.h"
#include "base/unique_id.h"
#include "common/profile/profile_shape.h"
#include "record/record.h"
#include "platform/async/combinators.h"

namespace tw::core {

namespace {

// Stands for an answer that is absent or null, and also for a list whose length does not match the
// request.
CoreMethodException noResponse(CoreMethod method) {
  return CoreMethodException(code::kNoResponse,
                             "Core did not answer " + std::string(coreMethodName(method)));
}

// The JSON value of a result, null for none.
Json valueOf(const std::optional<CoreResult>& result) {
  // An absent result and a JSON null look the same from here on, so one is_null or type check in
  // the callers covers both.
  return result ? result->value : Json(nullptr);
}

// Objects are built outside coroutine bodies: braced JSON initialisers there trip the compiler.
Json objectOf(std::initializer_list<std::pair<const char*, Json>> members) {
  Json out = Json::object();
  for (const auto& [key, value] : members) out[key] = value;
  return out;
}

Json decryptArguments(const std::string& path, const std::string& key) {
  return objectOf({{"path", Json(path)}, {"age-secret-key", Json(key)}});
}
Json delayArguments(const std::string& proxyName, std::int64_t timeoutMs,
                    const std::string& testUrl) {
  return objectOf(
      {{"proxy-name", Json(proxyName)}, {"timeout", Json(timeoutMs)}, {"test-url", Json(testUrl)}});
}
Json ruleSetArguments(const std::string& name, const std::string& url) {
  return objectOf({{"name", Json(name)}, {"url", Json(url)}});
}
std::string proxiesDocument(const Json& proxies) {
  return objectOf({{"proxies", proxies}}).dump(2);
}

// A plain function rather than a lambda at the call site; getConnectionsSnapshot passes it to the
// worker pool.
TrackerSnapshot decodeSnapshot(const Json& answer) { return shareRecords(trackerInfosOf(answer)); }

constexpr const char* kGeoFiles[] = {"GEOIP.metadb", "GEOIP.dat", "GEOSITE.dat", "ASN.mmdb"};

// Whether the file's `size` bytes are the start of `bytes`.
bool isPrefixOf(const std::filesystem::path& file, const std::string& bytes, std::uintmax_t size) {
  std::ifstream in(file, std::ios::binary);
  std::string head(static_cast<std::size_t>(size), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return in && bytes.compare(0, head.size(), head) == 0;
}

}  // namespace

CoreController::CoreController(CoreService& service, Paths paths)
    : service_(service), paths_(std::move(paths)) {}

// The one way from this class to the service's invokeMethod. Without a timeout the choice of a
// limit is left to the service.
async::Future<std::optional<CoreResult>> CoreController::invoke(
    CoreMethod method, Json arguments, std::optional<async::Duration> timeout) {
  return service_.invokeMethod(method, std::move(arguments), timeout);
}

// An empty string is a valid answer and is returned as it is; validateProfile relies on that,
// since an empty message means the core accepted the file. Null throws CoreMethodException, and
// any other type throws std::invalid_argument.
async::Future<std::string> CoreController::invokeMessage(Json arguments, CoreMethod method) {
  const Json value = valueOf(co_await invoke(method, std::move(arguments)));
  if (value.is_null()) throw noResponse(method);
  if (!value.is_string())
    throw std::invalid_argument(std::string(coreMethodName(method)) + " answered no text");
  co_return value.get<std::string>();
}

// Returns without waiting, so the caller cannot learn whether the call worked. The callback
// captures only the method, not the controller, and may therefore run after the controller is
// gone.
void CoreController::invokeUnobserved(CoreMethod method) {
  invoke(method).onDone([method](const async::Future<std::optional<CoreResult>>& f) {
    if (!f.hasError()) return;
    f.ignore();
    const auto error = f.error();
    commonPrint().log(std::string(coreMethodName(method)) + " failed: " + errorText(error),
                      coreFailureLogLevel(error));
  });
}

// Only a JSON true gives true; null, a missing answer or another type gives false. A call that
// fails with an exception still throws.
async::Future<bool> CoreController::invokeBool(CoreMethod method, Json arguments) {
  const Json value = valueOf(co_await invoke(method, std::move(arguments)));
  co_return value.is_boolean() && value.get<bool>();
}

async::Future<void> CoreController::invokeIgnored(CoreMethod method, Json arguments) {
  co_await invoke(method, std::move(arguments));
}

// Sends a list and expects one text for each item, in the same order. For three items the answer
// [null,"bad",3] becomes "", "bad" and "3": null turns into an empty text, and a value that is no
// string into its JSON text.
async::Future<std::vector<std::string>> CoreController::invokeTextList(CoreMethod method, Json list,
                                                                       std::size_t size) {
  // Nothing to ask: an empty list is answered without calling the core.
  if (size == 0) co_return std::vector<std::string>{};
  const Json value = valueOf(co_await invoke(method, std::move(list)));
  // Callers match texts to their items by position, so a shorter or longer list is refused as a
  // whole instead of being paired wrongly.
  if (!value.is_array() || value.size() != size) throw noResponse(method);
  std::vector<std::string> out;
  for (const auto& element : value)
    out.push_back(element.is_null()     ? std::string()
                  : element.is_string() ? element.get<std::string>()
                                        : element.dump());
  co_return out;
}

std::string CoreController::profilePathOf(std::int64_t profileId) const {
  return paths_.profilePath(std::to_string(profileId)).string();
}

// --- Initialisation and diagnostics.

async::Future<void> CoreController::ensureHomeDir() {
  createPrivateDirectories(paths_.homeDir);
  if (paths_.grantHomeDirAccess) co_await paths_.grantHomeDirAccess(paths_.homeDir.string());
}

// Makes sure that each geo file exists in the home folder, copying it from the assets where
// needed. The folder must already exist, which is why init calls ensureHomeDir first.
async::Future<void> CoreController::initGeo() {
  // Tens of megabytes of file work: on a worker, never on the UI thread.
  auto copy = [](const std::filesystem::path& home,
                 const std::function<std::string(const std::string&)>& loadAsset) {
    std::vector<std::string> replaced;
    for (const char* name : kGeoFiles) {
      const auto target = home / name;
      std::error_code ec;
      const bool present = std::filesystem::exists(target, ec);
      // Only a file written from the asset and cut short (a crash mid-write) is replaced; a
      // file the core updated since differs from the asset and stays.
      std::string bytes;
      if (present) {
        const auto size = std::filesystem::file_size(target, ec);
        // A present file whose size cannot be read is left alone, since nothing shows that it was
        // cut short.
        if (ec) continue;
        bytes = loadAsset(std::string("assets/data/") + name);
        // With an asset of 100 bytes, a file of 40 bytes equal to the first 40 is replaced. One of
        // 40 different bytes stays, and so does any file of 100 bytes or more. The size is
        // compared first, which spares reading files that are long enough.
        if (size >= bytes.size() || !isPrefixOf(target, bytes, size)) continue;
        // Collected for the warning that is logged after the work; files that were missing
        // altogether are not listed.
        replaced.push_back(target.string());
      } else {
        bytes = loadAsset(std::string("assets/data/") + name);
      }
      // Through a temporary file: the core never sees half a geo file.
      writeAsStringAtomically(target, bytes);
    }
    return replaced;
  };
  return async::WorkerPool::shared()
      .run(std::move(copy), paths_.homeDir, paths_.loadAsset)
      .then([](const std::vector<std::string>& replaced) {
        for (const std::string& path : replaced)
          commonPrint().log("Replacing the incomplete geo data file " + path, LogLevel::warning);
      })
      .catchError([](std::exception_ptr error) {
        commonPrint().log("Failed to initialize geo data: " + compactError(error), LogLevel::error);
        // Logging does not settle the error: it is passed on, so init fails here and initClash is
        // not sent.
        std::rethrow_exception(error);
      });
}

// The order matters: the folder has to exist before the geo files are written into it, and both
// steps are finished before the core is told to start from that folder. Gives false when the core
// does not answer true.
async::Future<bool> CoreController::init(std::int64_t version) {
  co_await ensureHomeDir();
  co_await initGeo();
  InitParams params;
  params.homeDir = paths_.homeDir.string();
  params.version = version;
  Json arguments = toJson(params);
  const bool initialised = co_await invokeBool(CoreMethod::initClash, std::move(arguments));
  co_return initialised;
}

async::Future<bool> CoreController::isInit() { return invokeBool(CoreMethod::getIsInit); }
async::Future<void> CoreController::crash() { return invokeIgnored(CoreMethod::crash); }

// --- Configuration and profiles.

async::Future<std::string> CoreController::validateConfig(std::string path) {
  return invokeMessage(Json(path), CoreMethod::validateConfig);
}

// Returns an empty text when the core accepts the profile, otherwise the core's reason. It may
// change the file on the way: an encrypted profile is replaced by its decrypted text, and a
// refused list of proxies by a converted document.
async::Future<std::string> CoreController::validateProfile(std::string path,
                                                           std::string ageSecretKey) {
  if (isAgeEncrypted(path)) {
    // Checked before any call, so without a key the file stays encrypted and untouched.
    if (ageSecretKey.empty()) throw AgeSecretKeyRequiredException();
    const std::string plain =
        co_await invokeMessage(decryptArguments(path, ageSecretKey), CoreMethod::decryptConfig);
    // The steps below work on the path, not on a text in memory, so the decrypted text has to be
    // in the file before validateConfig runs.
    safeWriteAsString(path, plain);
  }
  const std::string error = co_await validateConfig(path);
  if (error.empty()) co_return error;
  // Only a list of proxies or share links may be rewritten as proxies: a whole configuration the
  // core refuses would lose its groups, rules and providers, so it keeps its file and the reason.
  const ProfileShape shape = profileShapeOfFile(path);
  if (shape != ProfileShape::proxyList && shape != ProfileShape::other) co_return error;
  Json proxies = Json::array();
  bool converted = true;
  try {
    const Json value = valueOf(co_await invoke(CoreMethod::convertProxies, Json(path)));
    if (value.is_array())
      for (const auto& element : value)
        if (element.is_object()) proxies.push_back(element);
  } catch (const std::logic_error&) {
    throw;  // a programming error, not a failed call
  } catch (const std::exception&) {
    // A failed conversion is not reported on its own. The caller gets the first validation error,
    // which says what is wrong with the profile.
    converted = false;
  }
  if (!converted || proxies.empty()) co_return error;
  // JSON text is YAML too, and the core reads it with its YAML reader.
  safeWriteAsString(path, proxiesDocument(proxies));
  // The rewritten file is judged anew and this second answer replaces the first. The converted
  // document stays in the file even when the core refuses it as well.
  const std::string second = co_await validateConfig(path);
  co_return second;
}

// The core validates files, so the bytes go through a temporary one. The returned text is empty
// when they are accepted.
async::Future<std::string> CoreController::validateConfigWithData(std::string bytes) {
  const auto path = appPath().tempFilePath();
  safeWriteAsBytes(path, bytes);
  std::string error;
  // The failure is kept and thrown again only after safeDelete, so the temporary file is removed
  // whether the call succeeds or throws.
  std::exception_ptr failure;
  try {
    error = co_await validateConfig(path.string());
  } catch (...) {
    failure = std::current_exception();
  }
  safeDelete(path);
  if (failure) std::rethrow_exception(failure);
  // The file is this call's own: the core's words name the text the user wrote, not it.
  const std::string file = path.string();
  // Each occurrence is replaced, with a capital letter only at the very start: for the file
  // /tmp/a, "/tmp/a: bad, see /tmp/a" becomes "The text: bad, see the text".
  for (auto at = error.find(file); at != std::string::npos; at = error.find(file, at))
    error.replace(at, file.size(), at == 0 ? "The text" : "the text");
  co_return error;
}

async::Future<std::string> CoreController::updateConfig(const UpdateParams& params) {
  return invokeMessage(toJson(params), CoreMethod::updateConfig);
}

// Throws when the answer is no object, so callers can index the result by key.
async::Future<Json> CoreController::getConfig(std::int64_t profileId) {
  Json value = valueOf(co_await invoke(CoreMethod::getConfig, Json(profilePathOf(profileId))));
  if (!value.is_object())
    throw CoreMethodException(code::kEmptyResult, "Core returned an empty config result");
  // The core's key "rule" is handed on as "rules". {"rule":["a"]} becomes {"rules":["a"]}, and
  // without "rule" the key "rules" is present with null. The copy has to be made before the erase.
  value["rules"] = value.contains("rule") ? value["rule"] : Json(nullptr);
  value.erase("rule");
  co_return value;
}

// Gives the profile's base together with the path it was read from, so the caller need not work
// out the path again.
async::Future<std::pair<ProfileBase, std::string>> CoreController::getProfileBase(
    std::int64_t profileId) {
  const std::string path = profilePathOf(profileId);
  const auto result = co_await invoke(CoreMethod::getProfileBase, Json(path));
  // The result may carry an already decoded record in its model, which is used without going
  // through JSON. For a model of another type any_cast gives a null pointer, and the JSON value
  // below is tried instead.
  if (result && result->model.has_value())
    if (const auto* base = std::any_cast<ProfileBase>(&result->model))
      co_return std::make_pair(*base, path);
  const Json value = valueOf(result);
  if (!value.is_object())
    throw CoreMethodException(code::kEmptyResult, "Core returned an empty profile base");
  auto base = fromJson<ProfileBase>(value);
  base.config.erase("rule");
  co_return std::make_pair(std::move(base), path);
}

async::Future<Json> CoreController::getProfileOutbounds(std::int64_t profileId) {
  const Json value =
      valueOf(co_await invoke(CoreMethod::getProfileOutbounds, Json(profilePathOf(profileId))));
  if (!value.is_object())
    throw CoreMethodException(code::kEmptyResult, "Core returned no outbounds");
  co_return value;
}

// An empty text counts as no result and throws, like a missing one. What the core returned is not
// passed on directly but goes through readSpilledText together with the client's spill folder.
async::Future<std::string> CoreController::buildProfile(const SetupBase& base) {
  const Json value = valueOf(co_await invoke(CoreMethod::buildProfile, toJson(base)));
  if (!value.is_string() || value.get<std::string>().empty())
    throw CoreMethodException(code::kEmptyResult, "Core returned no built profile");
  const std::string text =
      co_await readSpilledText(service_.client().spillFolder(), value.get<std::string>());
  co_return text;
}

async::Future<std::string> CoreController::setupConfig(
    const SetupParams& params, std::function<async::Future<void>()> preload) {
  // The call is issued before preload is invoked, so preparing does not hold it back. Its future
  // is kept in a variable because it is needed twice: for the wait and for the text at the end.
  auto call = invokeMessage(toJson(params), CoreMethod::setupConfig);
  if (!preload) {
    const std::string error = co_await call;
    co_return error;
  }
  auto prepared = preload();
  std::vector<async::Future<void>> both;
  // whenAll takes futures of one type, so the text is dropped from this one to match the void
  // future of preload.
  both.push_back(call.then([](const std::string&) {}));
  both.push_back(prepared);
  co_await async::whenAll(std::move(both));
  // Read only after whenAll has finished, when the text is there.
  co_return call.value();
}

async::Future<std::string> CoreController::clearEffect(std::int64_t profileId) {
  // Takes the id itself, unlike getConfig and getProfileBase, which send the profile's path.
  return invokeMessage(Json(profileId), CoreMethod::clearEffect);
}

// --- Proxies and delays.

async::Future<ProxiesData> CoreController::getProxies() {
  const Json value = valueOf(co_await invoke(CoreMethod::getProxies));
  // No object means no proxies rather than an error, so getProxiesGroups then computes its groups
  // from empty data.
  if (!value.is_object()) co_return ProxiesData{};
  co_return fromJson<ProxiesData>(value);
}

// Fetches the proxies and leaves grouping and sorting to toGroupsTask. The maps are taken by value
// and moved into the state, so they remain valid across the awaits without the caller keeping
// them.
async::Future<std::vector<Group>> CoreController::getProxiesGroups(
    std::string defaultTestUrl, DelayMap delayMap, OrderedMap<std::string> selectedMap,
    ProxiesSortType sortType, DelayStateOf delayStateOf) {
  ProxiesData data = co_await getProxies();
  ComputeGroupsState state;
  state.proxiesData = std::move(data);
  state.sortType = sortType;
  state.delayMap = std::move(delayMap);
  state.selectedMap = std::move(selectedMap);
  state.defaultTestUrl = std::move(defaultTestUrl);
  auto groups = co_await toGroupsTask(std::move(state), std::move(delayStateOf));
  co_return groups;
}

async::Future<ChangeProxyResult> CoreController::changeProxy(const ChangeProxyParams& params) {
  const Json value = valueOf(co_await invoke(CoreMethod::changeProxy, toJson(params)));
  if (value.is_null()) throw noResponse(CoreMethod::changeProxy);
  co_return fromJson<ChangeProxyResult>(value);
}

async::Future<std::optional<Delay>> CoreController::getDelay(std::string testUrl,
                                                             std::string proxyName,
                                                             std::chrono::microseconds timeout) {
  // The core gets whole milliseconds: 5000000 microseconds become 5000, and a remainder below one
  // millisecond is cut off. This is the limit for the test itself; the call as a whole has its own
  // limit of 30 seconds.
  const Json arguments = delayArguments(proxyName, timeout.count() / 1000, testUrl);
  const Json value =
      valueOf(co_await invoke(CoreMethod::asyncTestDelay, arguments, std::chrono::seconds(30)));
  // No value means that the core gave no measurement, which differs from a Delay that reports one.
  if (!value.is_object()) co_return std::nullopt;
  co_return fromJson<Delay>(value);
}

async::Future<std::vector<std::string>> CoreController::validateProxies(
    std::vector<ProxyDefinition> proxies) {
  return invokeTextList(CoreMethod::validateProxies, Json(proxies), proxies.size());
}

async::Future<std::vector<std::string>> CoreController::validateFilters(
    std::vector<std::string> filters) {
  return invokeTextList(CoreMethod::validateFilters, Json(filters), filters.size());
}

async::Future<std::vector<std::string>> CoreController::encodeShareLinks(
    std::vector<ProxyDefinition> proxies) {
  return invokeTextList(CoreMethod::encodeShareLinks, Json(proxies), proxies.size());
}

// Gives one list of proxies for each link, at the link's position. For two links the answer
// [[{...},5],null] yields a list with one proxy and an empty list.
async::Future<std::vector<std::vector<ProxyDefinition>>> CoreController::decodeShareLinks(
    std::vector<std::string> links) {
  std::vector<std::vector<ProxyDefinition>> out;
  if (links.empty()) co_return out;
  const Json value = valueOf(co_await invoke(CoreMethod::decodeShareLinks, Json(links)));
  // The same rule as in invokeTextList: with another length the lists could not be matched to
  // their links.
  if (!value.is_array() || value.size() != links.size())
    throw noResponse(CoreMethod::decodeShareLinks);
  for (const auto& element : value) {
    // Added before the element is looked at, so a link that gave nothing still holds its place.
    auto& proxies = out.emplace_back();
    if (element.is_array())
      for (const auto& proxy : element)
        if (proxy.is_object()) proxies.push_back(proxy);
  }
  co_return out;
}

// --- Traffic, connections and DNS.

async::Future<Traffic> CoreController::invokeTraffic(CoreMethod method, bool onlyProxy) {
  const Json value = valueOf(co_await invoke(method, Json(onlyProxy)));
  if (!value.is_object()) co_return Traffic{};
  co_return fromJson<Traffic>(value);
}

async::Future<Traffic> CoreController::getTraffic(bool onlyProxy) {
  return invokeTraffic(CoreMethod::getTraffic, onlyProxy);
}
async::Future<Traffic> CoreController::getTotalTraffic(bool onlyProxy) {
  return invokeTraffic(CoreMethod::getTotalTraffic, onlyProxy);
}
void CoreController::resetTraffic() { invokeUnobserved(CoreMethod::resetTraffic); }

// Copies the records out of the shared snapshot; getConnectionsSnapshot avoids that copy for
// callers that only read.
async::Future<std::vector<TrackerInfo>> CoreController::getConnections() {
  const TrackerSnapshot snapshot = co_await getConnectionsSnapshot();
  co_return *snapshot;
}

// Takes the cheapest form the result offers: a ready snapshot is shared, a plain vector is moved
// into a new one, and only a JSON value still has to be decoded.
async::Future<TrackerSnapshot> CoreController::getConnectionsSnapshot() {
  auto result = co_await invoke(CoreMethod::getConnections);
  if (result && result->model.has_value()) {
    if (const auto* shared = std::any_cast<TrackerSnapshot>(&result->model)) co_return *shared;
    if (auto* infos = std::any_cast<std::vector<TrackerInfo>>(&result->model))
      co_return shareRecords(std::move(*infos));
  }
  Json value = result ? std::move(result->value) : Json();
  const bool listed =
      value.is_object() && value.contains("connections") && value["connections"].is_array();
  // An empty list rather than a null pointer, because getConnections dereferences the snapshot
  // without a check.
  if (!listed) co_return std::make_shared<const std::vector<TrackerInfo>>();
  // An answer small enough for a frame is still decoded off the event loop.
  auto decoded = async::WorkerPool::shared().runInLane(decodeSnapshot, std::move(value));
  co_return co_await decoded;
}

async::Future<void> CoreController::closeConnections() {
  return invokeIgnored(CoreMethod::closeConnections);
}
async::Future<void> CoreController::resetConnections() {
  return invokeIgnored(CoreMethod::resetConnections);
}
async::Future<bool> CoreController::clearDnsCache() {
  return invokeBool(CoreMethod::clearDnsCache);
}
async::Future<void> CoreController::closeConnection(std::string id) {
  return invokeIgnored(CoreMethod::closeConnection, Json(id));
}

// --- Providers, geo data and rule sets.

async::Future<std::vector<ExternalProvider>> CoreController::getExternalProviders() {
  const Json value = valueOf(co_await invoke(CoreMethod::getExternalProviders));
  std::vector<ExternalProvider> out;
  if (value.is_array())
    for (const auto& element : value)
      if (element.is_object()) out.push_back(fromJson<ExternalProvider>(element));
  co_return out;
}

async::Future<std::optional<ExternalProvider>> CoreController::getExternalProvider(
    std::string name) {
  const Json value = valueOf(co_await invoke(CoreMethod::getExternalProvider, Json(name)));
  // No value when the core does not return an object for this name.
  if (!value.is_object()) co_return std::nullopt;
  co_return fromJson<ExternalProvider>(value);
}

async::Future<std::string> CoreController::updateExternalProvider(std::string name) {
  return invokeMessage(Json(name), CoreMethod::updateExternalProvider);
}
async::Future<std::string> CoreController::updateGeoData(std::string name) {
  return invokeMessage(Json(name), CoreMethod::updateGeoData);
}
async::Future<std::string> CoreController::dumpRuleSet(std::string path) {
  return invokeMessage(Json(path), CoreMethod::dumpRuleSet);
}

// Returns the behavior and format names the core reports, and lets through only those listed
// below, so callers can rely on the pair.
async::Future<std::pair<std::string, std::string>> CoreController::compileRuleSet(std::string name,
                                                                                  std::string url) {
  const Json value =
      valueOf(co_await invoke(CoreMethod::compileRuleSet, ruleSetArguments(name, url)));
  // Has to come before the reads below: value() with a default works only on an object and throws
  // a type error on null.
  if (value.is_null()) throw noResponse(CoreMethod::compileRuleSet);
  // A missing key becomes an empty text, which is none of the accepted names and so ends in
  // std::invalid_argument.
  const std::string behavior = value.value("behavior", "");
  const std::string format = value.value("format", "");
  if (behavior != "domain" && behavior != "ipcidr" && behavior != "classical")
    throw std::invalid_argument("No RuleProviderBehavior named \"" + behavior + "\"");
  if (format != "yaml" && format != "text" && format != "mrs")
    throw std::invalid_argument("No RuleProviderFormat named \"" + format + "\"");
  co_return std::make_pair(behavior, format);
}

// --- Logs and listeners.

void CoreController::startLog() { invokeUnobserved(CoreMethod::startLog); }
// Like startLog, returns before the core has answered; a failure shows up only in the log.
void CoreController::stopLog() { invokeUnobserved(CoreMethod::stopLog); }
async::Future<bool> CoreController::startListener() {
  return invokeBool(CoreMethod::startListener);
}
async::Future<bool> CoreController::stopListener() { return invokeBool(CoreMethod::stopListener); }

// --- Network checks and routes.

async::Future<std::vector<ServiceCheckItem>> CoreController::serviceCheck(
    const ServiceCheckParams& params) {
  // The limit for the call is derived from the timeout in the parameters, so a longer check also
  // gets a longer wait.
  const Json value = valueOf(
      co_await invoke(CoreMethod::serviceCheck, toJson(params), coreGuardFor(params.timeout, 6)));
  std::vector<ServiceCheckItem> out;
  // No element is filtered out here, unlike in getExternalProviders: each one goes to fromJson,
  // and an error there fails the whole list.
  if (value.is_array())
    for (const auto& element : value) out.push_back(fromJson<ServiceCheckItem>(element));
  co_return out;
}

async::Future<std::optional<OutboundIpResult>> CoreController::outboundIp(
    const OutboundIpParams& params) {
  const Json value = valueOf(
      co_await invoke(CoreMethod::outboundIp, toJson(params), coreGuardFor(params.timeout)));
  if (!value.is_object()) co_return std::nullopt;
  co_return fromJson<OutboundIpResult>(value);
}

// One method both starts and ends the watching, depending on the flag. The snapshot is optional
// because the core may answer with something other than an object.
async::Future<std::optional<RouteSnapshot>> CoreController::watchRoute(bool subscribe) {
  const Json value = valueOf(co_await invoke(CoreMethod::watchRoute, Json(subscribe)));
  if (!value.is_object()) co_return std::nullopt;
  co_return fromJson<RouteSnapshot>(value);
}

async::Future<std::optional<RouteCheck>> CoreController::checkRoutes(
    const CheckRoutesParams& params) {
  // The limit comes from a fixed 10000 here, not from the parameters as in serviceCheck and
  // outboundIp.
  const Json value =
      valueOf(co_await invoke(CoreMethod::checkRoutes, toJson(params), coreGuardFor(10000)));
  if (!value.is_object()) co_return std::nullopt;
  co_return fromJson<RouteCheck>(value);
}

}  // namespace tw::core
