// A throwaway CA and a 127.0.0.1 server certificate made with OpenSSL, for HTTPS tests on loopback.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>

#include <memory>
#include <stdexcept>

namespace tw::gateway::testing {

// Builds a small certificate chain in memory: a self-signed CA and a server certificate signed by
// it, both made with OpenSSL and carried over to Qt types as PEM. makeTestTls() runs the helpers
// in order, CA first, because the server certificate needs the CA's name and key. A client that
// trusts `ca` can then verify a loopback server that presents `server` with `serverKey`.
struct TestTls {
  QSslCertificate ca;
  QSslCertificate server;
  QSslKey serverKey;
};

namespace detail {

// The caller owns the key and releases it with EVP_PKEY_free.
inline EVP_PKEY* newKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (!key) throw std::runtime_error("key generation failed");
  return key;
}

inline void addExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("extension failed");
  // X509_add_ext stores a copy, so the extension is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed CA; otherwise the result is a server certificate signed with
// issuerKey. The caller owns it.
inline X509* newCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey,
                     long serial) {
  X509* cert = X509_new();
  // Version numbers start at zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Valid from an hour ago until a day from now, so a slightly slow clock does not reject it.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                             -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert;
  if (!issuer) {
    addExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExt(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    // Host checks go by these names, and an address needs an IP entry; the common name is not
    // enough.
    addExt(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExt(cert, signer, NID_ext_key_usage, "serverAuth");
  }
  // Last, because the signature covers everything set above.
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

inline QByteArray certPem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // `data` points into the BIO's own buffer, so the bytes are copied before BIO_free.
  QByteArray out(data, static_cast<qsizetype>(len));
  BIO_free(bio);
  return out;
}

inline QByteArray keyPem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  // No cipher is given, so the PEM is unencrypted and QSslKey needs no passphrase.
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  QByteArray out(data, static_cast<qsizetype>(len));
  BIO_free(bio);
  return out;
}

}  // namespace detail

inline TestTls makeTestTls() {
  EVP_PKEY* caKey = detail::newKey();
  X509* ca = detail::newCert(caKey, "Tarnwick Test CA", nullptr, nullptr, 1);
  EVP_PKEY* serverKey = detail::newKey();
  X509* server = detail::newCert(serverKey, "127.0.0.1", ca, caKey, 2);
  TestTls tls{QSslCertificate(detail::certPem(ca)), QSslCertificate(detail::certPem(server)),
              QSslKey(detail::keyPem(serverKey), QSsl::Ec)};
  // The Qt objects were parsed from PEM and share nothing with these, so all four can go.
  X509_free(server);
  X509_free(ca);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(caKey);
  return tls;
}

}  // namespace tw::gateway::testing
