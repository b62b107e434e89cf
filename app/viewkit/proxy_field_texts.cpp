/*
 * Answers what a form needs to show a proxy field: whether it is a credential, its section, its
 * length limit and its label. The functions are plain switches over the enums and share no state.
 * proxyFieldSection() asks the credential test first, and proxyFieldMaxLength() falls back on the
 * field's kind. A field without a case gets the defaults of the first three functions, but an
 * empty label from proxyFieldLabel().
 */
#include "viewkit/proxy_field_texts.h"

#include "l10n/app_localizations.h"

namespace tw::ui {

using F = ProxyField;

// This list also decides the form's layout, since proxyFieldSection() puts whatever is named here
// under authentication. realityPublicKey is left out and so stays with the TLS fields, while
// publicKey is in.
bool proxyFieldIsCredential(ProxyField f) {
  switch (f) {
    case F::username:
    case F::password:
    case F::uuid:
    case F::psk:
    case F::key:
    case F::privateKey:
    case F::publicKey:
    case F::privateKeyPassphrase:
    case F::preSharedKey:
    case F::authStr:
      return true;
    default:
      return false;
  }
}

ProxyFieldSection proxyFieldSection(ProxyField f) {
  // The test comes before the switch and wins over it: a field added to the credential list moves
  // to authentication even if a case below still names it.
  if (proxyFieldIsCredential(f)) return ProxyFieldSection::authentication;
  switch (f) {
    case F::network:
    case F::flow:
    case F::wsPath:
    case F::wsHost:
    case F::wsHeaders:
    case F::wsMaxEarlyData:
    case F::wsEarlyDataHeaderName:
    case F::wsHttpUpgrade:
    case F::wsHttpUpgradeFastOpen:
    case F::httpMethod:
    case F::httpPath:
    case F::httpHost:
    case F::httpHeaders:
    case F::h2Host:
    case F::h2Path:
    case F::grpcServiceName:
    case F::xhttpPath:
    case F::xhttpHost:
    case F::mkcpSeed:
    case F::mkcpHeader:
    case F::mekyaUrl:
      return ProxyFieldSection::transport;
    case F::tls:
    case F::sni:
    case F::servername:
    case F::alpn:
    case F::skipCertVerify:
    case F::clientFingerprint:
    case F::realityPublicKey:
    case F::realityShortId:
      return ProxyFieldSection::tls;
    case F::tfo:
    case F::mptcp:
    case F::interfaceName:
    case F::routingMark:
    case F::ipVersion:
      return ProxyFieldSection::connection;
    // Fields without a case end up here, such as cipher, mtu and the plugin fields. So pluginTls
    // and pluginSkipCertVerify stay beside the rest of the plugin's settings instead of joining
    // tls and skipCertVerify.
    default:
      return ProxyFieldSection::other;
  }
}

int proxyFieldMaxLength(ProxyField f) {
  switch (f) {
    case F::username:
      return 128;
    case F::interfaceName:
    case F::alpn:
    case F::ip:
    case F::ipv6:
    case F::allowedIps:
      return 64;
    // These get four times the usual 512. Limit and section are decided apart: wsPath belongs to
    // transport and pluginPath to other, yet both take 2048.
    case F::dns:
    case F::wsPath:
    case F::httpPath:
    case F::h2Path:
    case F::xhttpPath:
    case F::mekyaUrl:
    case F::pluginPath:
      return 2048;
    default:
      // The kind is asked only for fields without a case above. A number field added to one of
      // those cases would get that case's limit instead of 10.
      return proxyFieldKind(f) == ProxyFieldKind::number ? 10 : 512;
  }
}

QString proxyFieldSectionTitle(ProxyFieldSection s, const AppLocalizations& l10n) {
  // There is no default case, so a compiler that checks enum switches can point out a section
  // added without a title.
  switch (s) {
    case ProxyFieldSection::authentication:
      return l10n.authentication();
    case ProxyFieldSection::transport:
      return l10n.transport();
    case ProxyFieldSection::tls:
      return QStringLiteral("TLS");
    case ProxyFieldSection::other:
      return l10n.other();
    case ProxyFieldSection::connection:
      return l10n.connection();
  }
  // Reached only by a value that matches no case; the title is then empty.
  return {};
}

// Technical names are literals and read the same in every language, while ordinary words come from
// `l10n` and follow the localization passed in. Labels are not unique, so a label cannot serve to
// find its field again.
QString proxyFieldLabel(ProxyField f, const AppLocalizations& l10n) {
  switch (f) {
    case F::username:
      return l10n.username();
    // Two fields share one label here: a form shows "password" for authStr as well, and only the
    // enum value tells them apart.
    case F::password:
    case F::authStr:
      return l10n.password();
    case F::uuid:
      return QStringLiteral("UUID");
    case F::psk:
    case F::preSharedKey:
      return l10n.preSharedKey();
    // The shared text does not mean a shared section: key goes to authentication, pluginKey to
    // other.
    case F::key:
    case F::pluginKey:
      return l10n.secretKey();
    case F::privateKey:
      return l10n.privateKey();
    case F::publicKey:
      return l10n.publicKey();
    case F::privateKeyPassphrase:
      return l10n.privateKeyPassphrase();
    case F::network:
      return l10n.network();
    case F::flow:
      return QStringLiteral("Flow");
    case F::wsPath:
      return QStringLiteral("WebSocket Path");
    case F::wsHost:
      return QStringLiteral("WebSocket Host");
    case F::wsHeaders:
      // The message takes the transport's name as an argument, so one translation serves the
      // WebSocket and the HTTP headers. The plain headers field has a text of its own,
      // requestHeaders().
      return l10n.transportHeaders(QStringLiteral("WebSocket"));
    case F::wsMaxEarlyData:
      return QStringLiteral("Max Early Data");
    case F::wsEarlyDataHeaderName:
      return QStringLiteral("Early Data Header");
    case F::wsHttpUpgrade:
      return QStringLiteral("HTTPUpgrade");
    case F::wsHttpUpgradeFastOpen:
      return QStringLiteral("HTTPUpgrade Fast Open");
    case F::httpMethod:
      return QStringLiteral("HTTP Method");
    case F::httpPath:
      return QStringLiteral("HTTP Path");
    case F::httpHost:
      return QStringLiteral("HTTP Host");
    case F::httpHeaders:
      return l10n.transportHeaders(QStringLiteral("HTTP"));
    case F::h2Host:
      return QStringLiteral("HTTP/2 Host");
    case F::h2Path:
      return QStringLiteral("HTTP/2 Path");
    case F::grpcServiceName:
      return QStringLiteral("gRPC Service Name");
    case F::xhttpPath:
      return QStringLiteral("XHTTP Path");
    case F::xhttpHost:
      return QStringLiteral("XHTTP Host");
    case F::mkcpSeed:
      return QStringLiteral("mKCP Seed");
    case F::mkcpHeader:
      return QStringLiteral("mKCP Header");
    case F::mekyaUrl:
      return QStringLiteral("Mekya URL");
    // The proxy's own switch and the plugin's read alike, and their sections keep them apart: tls
    // for the first, other for the second.
    case F::tls:
    case F::pluginTls:
      return QStringLiteral("TLS");
    // Both names lead to the same label and the same section, so a form showing the two at once
    // would have two rows that look the same.
    case F::sni:
    case F::servername:
      return QStringLiteral("SNI");
    case F::alpn:
      return QStringLiteral("ALPN");
    case F::skipCertVerify:
    case F::pluginSkipCertVerify:
      return l10n.skipCertVerify();
    case F::clientFingerprint:
      return l10n.clientFingerprint();
    case F::realityPublicKey:
      return QStringLiteral("Reality Public Key");
    case F::realityShortId:
      return QStringLiteral("Reality Short ID");
    case F::tfo:
      return QStringLiteral("TCP Fast Open");
    case F::mptcp:
      return QStringLiteral("MPTCP");
    case F::interfaceName:
      return l10n.interfaceName();
    case F::routingMark:
      return l10n.routingMark();
    case F::ipVersion:
      return l10n.ipVersion();
    case F::cipher:
      return l10n.cipher();
    case F::alterId:
      return QStringLiteral("Alter ID");
    case F::protocol:
      return l10n.protocol();
    case F::obfs:
      return l10n.obfs();
    // The same text titles the transport section in proxyFieldSectionTitle(), so a new wording in
    // the translations changes both places.
    case F::transport:
      return l10n.transport();
    case F::up:
      return l10n.uploadBandwidth();
    case F::down:
      return l10n.downloadBandwidth();
    case F::headers:
      return l10n.requestHeaders();
    case F::plugin:
      return l10n.plugin();
    case F::pluginMode:
      return l10n.pluginMode();
    case F::pluginHost:
      return l10n.pluginHost();
    case F::pluginPath:
      return l10n.pluginPath();
    case F::pluginUsername:
      return l10n.pluginUsername();
    case F::pluginPassword:
      return l10n.pluginPassword();
    // The two versions share a label and also a section, other. pluginVersionHint below has its
    // own wording and is not covered by this pair.
    case F::pluginVersion:
    case F::version:
      return l10n.protocolVersion();
    case F::pluginVersionHint:
      return QStringLiteral("TLS Version");
    case F::pluginRestlsScript:
      return QStringLiteral("Restls Script");
    case F::pluginCrypt:
      return l10n.pluginCipher();
    case F::pluginMux:
      return QStringLiteral("Mux");
    case F::udpOverTcp:
      return QStringLiteral("UDP over TCP");
    case F::protocolParam:
      return l10n.protocolParam();
    case F::obfsParam:
      return l10n.obfsParam();
    case F::obfsPassword:
    case F::obfsSecret:
      return l10n.obfsPassword();
    case F::obfsMode:
      return l10n.obfsMode();
    case F::obfsHost:
      return l10n.obfsHost();
    case F::ports:
      return l10n.portHopping();
    case F::hopInterval:
      return l10n.hopInterval();
    case F::congestionController:
      return l10n.congestionControl();
    case F::udpRelayMode:
      return l10n.udpRelayMode();
    case F::reduceRtt:
      return QStringLiteral("0-RTT");
    case F::ip:
      // The enum value says only `ip`; the label names the version to set it apart from the IPv6
      // row.
      return QStringLiteral("IPv4");
    case F::ipv6:
      return QStringLiteral("IPv6");
    case F::allowedIps:
      return l10n.allowedIps();
    case F::dns:
      return QStringLiteral("DNS");
    case F::remoteDnsResolve:
      return l10n.remoteDnsResolve();
    case F::mtu:
      return QStringLiteral("MTU");
  }
  // As with the section titles, the switch has no default. A field that matches no case gets an
  // empty label, not an error, so a new field needs its case above to be named in the form.
  return {};
}

}  // namespace tw::ui
