/*
 * Defines the kept-alive holder of the secrets list, which starts empty until first set.
 */
#include "providers/gateway/gateway_secrets.h"

namespace tw {

const state::NotifierProvider<GatewaySecrets> gatewaySecretsProvider("gatewaySecretsProvider",
                                                                     state::Lifetime::keepAlive);

}  // namespace tw
