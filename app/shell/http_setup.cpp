/*
 * Connects Qt's proxy lookup and the download client to live settings in the state container. One
 * reader closure serves both, so they work from the same proxy facts. The closures keep a plain
 * pointer to the container, which must outlive their use.
 */
#include "shell/http_setup.h"

#include <QNetworkProxyFactory>

#include "desktop/request.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/setup/core_inputs.h"

namespace tw {

std::filesystem::path coreCaBundlePath(const std::filesystem::path& executableDir) {
  return executableDir / "assets" / "core" / "Clash.Meta" / "component" / "ca" /
         "ca-certificates.crt";
}

desktop::ProxyReader coreProxyReader(state::Container& container) {
  state::Container* target = &container;
  // Reads the container at each call, so a changed port or password counts from the next request
  // without a new install. The result here always holds a context; a stopped core shows as isStart
  // false, not as an empty optional.
  return [target]() -> std::optional<desktop::CoreProxyContext> {
    desktop::CoreProxyContext context;
    context.isStart = target->read(isStartProvider);
    context.suspended = target->read(suspendProvider);
    context.mixedPort = target->read(patchClashConfigProvider).mixedPort;
    const AuthenticationProps& auth = target->read(networkSettingProvider).authentication;
    context.authEnabled = auth.enable;
    context.user = auth.username;
    context.password = auth.password;
    return context;
  };
}

void installHttpOverrides(state::Container& container) {
  const desktop::ProxyReader reader = coreProxyReader(container);
  // Qt takes ownership of the factory.
  QNetworkProxyFactory::setApplicationProxyFactory(new desktop::CoreProxyFactory(reader));
  desktop::Request& downloads = desktop::request();
  downloads.setReader(reader);
  state::Container* target = &container;
  // Passed as a function so that the user agent is worked out when asked for, not fixed at install
  // time.
  downloads.setUserAgent([] { return globalState().ua(); });
  downloads.setCheckCertificate(
      [target] { return target->read(appSettingProvider).checkCertificate; });
}

}  // namespace tw
