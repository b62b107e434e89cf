/*
 * Prepares the certificates for serving TLS on the loopback address. A CA already in the folder is
 * used again if it loads and matches its key, so clients that hold ca.pem can still verify the
 * server after a restart; the server's own key and certificate are new on each call. newCert
 * returns an unsigned certificate, and the caller adds issuer and extensions and signs last,
 * because the signature covers them all.
 */
#include "test_ca.h"

#include "file_util.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tw::gateway_standin {
namespace {

// With these deleters the smart pointers release the OpenSSL objects even when one of the throws
// below cuts the work short.
struct X509Free {
  void operator()(X509* p) const { X509_free(p); }
};
struct EcKeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using EcKeyPtr = std::unique_ptr<EVP_PKEY, EcKeyFree>;

EcKeyPtr newEcKey() {
  EcKeyPtr key(EVP_EC_gen("P-256"));
  if (!key) throw std::runtime_error("cannot generate an EC key");
  return key;
}

// The key must already be set in cert, since the value "hash" is computed from the subject's
// public key. "keyid:always" in turn copies the issuer's subject key identifier, so the CA must
// have that extension first.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("cannot build a certificate extension");
  // Adds a copy at the end of the list, so the original still has to be freed here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509Ptr newCert(EVP_PKEY* key, const char* commonName, long days) {
  X509Ptr cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clears the top bit so that the number needs no extra zero byte to stay positive when encoded,
  // and fits in 16 bytes.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starting an hour in the past lets a client whose clock runs a little behind accept the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400L);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Tarnwick Test"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return cert;
}

void writePem(const std::string& path, X509* cert) {
  std::string pem;
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // data points into memory owned by the BIO, so the text must be copied before BIO_free.
  pem.assign(data, static_cast<size_t>(len));
  BIO_free(bio);
  writeFileAtomically(path, pem, 0644);
}

// The key is written without a passphrase, so only mode 0600 protects it; certificates are public
// and get 0644.
void writeKey(const std::string& path, EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  const std::string pem(data, static_cast<size_t>(len));
  BIO_free(bio);
  writeFileAtomically(path, pem, 0600);
}

// Gives an empty pointer both when the file cannot be opened and when it does not parse, so the
// caller needs one test for either case.
template <typename T, typename F>
T readPem(const std::string& path, F reader) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return T();
  T value(reader(f, nullptr, nullptr, nullptr));
  std::fclose(f);
  return value;
}

}  // namespace

TlsFiles prepareTlsFiles(const std::string& dir) {
  TlsFiles files{dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
  const std::string caKeyPath = dir + "/ca.key";

  X509Ptr ca = readPem<X509Ptr>(files.caCertPath, PEM_read_X509);
  EcKeyPtr caKey = readPem<EcKeyPtr>(caKeyPath, PEM_read_PrivateKey);
  // Certificate and key are replaced together if either is missing or they do not belong together,
  // as after a run that stopped between the two writes below.
  if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1) {
    caKey = newEcKey();
    ca = newCert(caKey.get(), "Tarnwick Loopback Test CA", 3650);
    // A root names itself as issuer, and is then signed with its own key.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    // pathlen:0 lets this CA sign server certificates but no further CAs.
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
      throw std::runtime_error("cannot sign the CA certificate");
    writeKey(caKeyPath, caKey.get());
    writePem(files.caCertPath, ca.get());
  }

  EcKeyPtr serverKey = newEcKey();
  X509Ptr server = newCert(serverKey.get(), "127.0.0.1", 365);
  // Must equal the CA's subject name, or a client cannot build the chain.
  X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
  addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
  addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
  // Clients match the address they connect to against this list, and an IP address needs an IP
  // entry; a DNS entry or the common name does not stand in for it.
  addExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
  addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
  if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
    throw std::runtime_error("cannot sign the server certificate");
  writeKey(files.serverKeyPath, serverKey.get());
  writePem(files.serverCertPath, server.get());
  return files;
}

}  // namespace tw::gateway_standin
