/*
 * Offers the gateway session's account calls as plain function members and keeps the last loaded
 * account for the page's next opening.
 */
#include "views/account/account_services.h"

#include "providers/gateway/gateway_session.h"

namespace tw::account {

const state::Provider<std::shared_ptr<const AccountServices>> accountServicesProvider(
    "accountServicesProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      state::Container* c = &ref.container();
      // The session notifier is looked up at each call instead of being held, so the functions use
      // the container's current one. They keep a bare container pointer and must not be called
      // after it is gone.
      auto session = [c]() -> GatewaySession& { return c->notifier(gatewaySessionProvider); };
      auto s = std::make_shared<AccountServices>();
      s->fetchAccount = [session] { return session().fetchAccount(); };
      s->fetchDevices = [session] { return session().fetchDevices(); };
      s->unbind = [session](std::string id) { return session().unbind(std::move(id)); };
      s->signOut = [session] { return session().signOut(); };
      s->refresh = [session] { return session().refresh(); };
      return std::shared_ptr<const AccountServices>(std::move(s));
    });

const state::NotifierProvider<AccountCacheHolder> accountCacheProvider("accountCacheProvider",
                                                                       state::Lifetime::keepAlive);

}  // namespace tw::account
