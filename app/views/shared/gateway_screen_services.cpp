/*
 * Binds each sign-in operation to the container's gateway session, so that screens call plain
 * functions instead of the session itself. The functions look the session up when called, and most
 * of them drop its result and report only completion.
 */
#include "gateway_screen_services.h"

#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw::views {

namespace {

// Drops the operation's value, so that calls with different result types fit the Future<void>
// members the screens use.
template <class T>
async::Future<void> done(async::Future<T> f) {
  return f.then([](const T&) {});
}

}  // namespace

const state::Provider<bool> gatewayIsTvProvider("gatewayIsTvProvider", state::Lifetime::keepAlive,
                                                [](state::Ref&) { return false; });

const state::Provider<std::shared_ptr<const GatewayScreenServices>> gatewayScreenServicesProvider(
    "gatewayScreenServicesProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      // Kept as a plain pointer by the functions below, which do not extend the container's life:
      // they must not be called after it is gone.
      state::Container* c = &ref.container();
      // Resolved anew on each call rather than kept as a reference, so the functions do not hold
      // on to one session object.
      auto session = [c]() -> GatewaySession& { return c->notifier(gatewaySessionProvider); };
      auto s = std::make_shared<GatewayScreenServices>();
      // Arguments are taken by value and moved on, so the caller's strings need not outlive the
      // call.
      s->login = [session](std::string identifier, std::string password,
                           GatewayScreenServices::Replace replace) {
        return done(
            session().login(std::move(identifier), std::move(password), std::move(replace)));
      };
      s->activate = [session](std::string code, GatewayScreenServices::Replace replace) {
        return done(session().activate(std::move(code), std::move(replace)));
      };
      s->registerAccount = [session](std::optional<std::string> emailCode, std::string identifier,
                                     std::optional<std::string> invite, std::string password,
                                     GatewayScreenServices::Replace replace) {
        return done(session().registerAccount(std::move(emailCode), std::move(identifier),
                                              std::move(invite), std::move(password),
                                              std::move(replace)));
      };
      s->resume = [session] { return done(session().resume()); };
      s->sendSignupCode = [session](std::string email) {
        return session().sendSignupCode(std::move(email));
      };
      s->resumableAccount = [session] { return session().resumableAccount(); };
      s->tvLoginFlow = [session] { return session().tvLoginFlow(); };
      s->afterSignIn = [session] { return session().afterSignIn(); };
      s->approveTv = [session](std::string code, GatewayScreenServices::Replace replace) {
        return done(session().approveTv(std::move(code), std::move(replace)));
      };
      // Asked on each call, so a bootstrap that arrives later takes effect: before it the answer
      // is true, afterwards the flag decides.
      s->tvCodeLoginFlag = [c] {
        const auto& bootstrap = c->read(gatewayClientProvider)->bootstrap();
        return !bootstrap || bootstrap->flag("tv_device_code_login");
      };
      // Copied once while the services are built, unlike the flag above, which is read when asked.
      s->isTv = ref.read(gatewayIsTvProvider);
      return std::shared_ptr<const GatewayScreenServices>(std::move(s));
    });

}  // namespace tw::views
