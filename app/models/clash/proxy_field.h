// ProxyField: the catalogue of every proxy definition field the editor can show, with its key path
// and input kind.
#pragma once

#include <string>
#include <vector>

#include "record/enum_meta.h"

namespace tw {

TW_ENUM(ProxyFieldKind, text, secret, number, toggle, choice, list, map);

// Declaration order is the catalogue order every walk over all fields follows.
TW_ENUM(ProxyField, username, password, uuid, psk, key, privateKey, publicKey, privateKeyPassphrase,
        preSharedKey, authStr, cipher, alterId, protocol, obfs, transport, up, down, network, flow,
        wsPath, wsHost, wsHeaders, wsMaxEarlyData, wsEarlyDataHeaderName, wsHttpUpgrade,
        wsHttpUpgradeFastOpen, httpMethod, httpPath, httpHost, httpHeaders, h2Host, h2Path,
        grpcServiceName, xhttpPath, xhttpHost, mkcpSeed, mkcpHeader, mekyaUrl, headers, tls, sni,
        servername, alpn, skipCertVerify, clientFingerprint, realityPublicKey, realityShortId,
        plugin, pluginMode, pluginHost, pluginPath, pluginUsername, pluginPassword, pluginVersion,
        pluginVersionHint, pluginRestlsScript, pluginKey, pluginCrypt, pluginTls, pluginMux,
        pluginSkipCertVerify, udpOverTcp, protocolParam, obfsParam, obfsPassword, obfsSecret,
        obfsMode, obfsHost, version, ports, hopInterval, congestionController, udpRelayMode,
        reduceRtt, ip, ipv6, allowedIps, dns, remoteDnsResolve, mtu, tfo, mptcp, interfaceName,
        routingMark, ipVersion);

using KeyPath = std::vector<std::string>;

// The keys leading from the definition to the field's value; never empty.
const KeyPath& proxyFieldPath(ProxyField f);
ProxyFieldKind proxyFieldKind(ProxyField f);
// The enumerator name, such as "wsPath": the stored form of a field.
inline std::string proxyFieldName(ProxyField f) { return std::string(Enum<ProxyField>::name(f)); }

}  // namespace tw
