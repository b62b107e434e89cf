// Signing and canonicalisation: base64url, canonical query and request, device key, answer
// verifier.
#include "gateway/canonical_request.h"
#include "gateway/device_key.h"
#include "gateway/gateway_crypto.h"
#include "gateway/gateway_deployment.h"
#include "gateway/gateway_format_exception.h"
#include "gateway/response_verifier.h"

#include <gtest/gtest.h>

namespace tw::gateway {
namespace {

// Pins the building blocks of request signing and answer checking against fixed values. Base64url
// carries keys and signatures, SHA-256 gives the body hash and the key ids, and the canonical
// query is one line of the canonical request. The verifier tests close the circle: a generated
// DeviceKey signs bodies as the gateway would, and a ResponseVerifier that knows its public half
// must accept those exact bytes and nothing altered.
TEST(Base64Url, EncodesWithoutPaddingAndDecodesStrictly) {
  EXPECT_EQ(encodeBase64Url(""), "");
  // The bits of FB FF split into 62, 63 and 60, which are '-', '_' and '8', so both URL-safe
  // characters are covered.
  EXPECT_EQ(encodeBase64Url("\xfb\xff"), "-_8");
  EXPECT_EQ(encodeBase64Url("abcd"), "YWJjZA");
  EXPECT_EQ(decodeBase64Url("YWJjZA"), "abcd");
  EXPECT_EQ(decodeBase64Url("-_8"), "\xfb\xff");
  EXPECT_EQ(decodeBase64Url(""), "");
  // Five characters leave one over, whose 6 bits cannot fill a byte. The others use the standard
  // alphabet, padding or a space.
  for (const char* bad : {"YWJjZ", "YW+j", "YW/j", "YWJjZA==", "YW j"})
    EXPECT_FALSE(decodeBase64Url(bad).has_value()) << bad;
}

// Published digests, and the built-in answer keys, whose ids are the digests of the keys: a
// wrong digest would refuse every gateway answer.
TEST(Sha256, MatchesPublishedDigestsAndTheBuiltInKeyIds) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 1000 bytes are 15 blocks of 64 and 40 bytes more, so this input covers hashing across blocks.
  EXPECT_EQ(sha256Hex(std::string(1000, 'a')).substr(0, 16), "41edece42d63e8d9");
  for (const GatewayPublicKey& key : builtInGatewayKeys()) {
    const auto raw = decodeBase64Url(key.publicKey);
    ASSERT_TRUE(raw) << key.keyId;
    EXPECT_EQ(gatewayKeyIdOf(*raw), key.keyId);
  }
}

struct QueryCase {
  const char* in;
  const char* out;
};

TEST(CanonicalQuery, SortsDecodesAndReescapes) {
  // Pairs are split at '&' and empty ones dropped, a missing '=' means an empty value, '+' is a
  // space, and escapes are decoded and written again with upper-case hex. Sorting goes by name,
  // then value, as unsigned bytes: in the last case 0xFF comes after 0x01, which signed chars
  // would reverse.
  const QueryCase cases[] = {
      {"", ""},
      {"b=2&a=1", "a=1&b=2"},
      {"a=1&a=", "a=&a=1"},
      {"x", "x="},
      {"a=1&&b=2", "a=1&b=2"},
      {"q=a+b", "q=a%20b"},
      {"q=a%20b", "q=a%20b"},
      {"q=%7e", "q=~"},
      {"q=%7E", "q=~"},
      {"q=%2f", "q=%2F"},
      {"ab=1&a=2", "a=2&ab=1"},
      {"k=%C3%A9", "k=%C3%A9"},
      {"z=%FF&z=%01", "z=%01&z=%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonicalQuery(c.in), c.out) << c.in;
}

TEST(CanonicalQuery, RefusesBadEscapesAndSemicolons) {
  for (const char* bad : {"a=%4", "a=%zz", "a=%", "a=1&b=%g1"}) {
    try {
      canonicalQuery(bad);
      ADD_FAILURE() << bad;
    } catch (const FormatException& e) {
      EXPECT_NE(std::string(e.what()).find("invalid escape"), std::string::npos) << bad;
    }
  }
  try {
    // A semicolon is refused because some parsers read it as a separator, and both sides must see
    // the same pairs.
    canonicalQuery("a=1;b=2");
    ADD_FAILURE();
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "semicolon in query");
  }
}

TEST(CanonicalRequest, HasSixLinesAndKeepsThePathAsSent) {
  const std::string emptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  // The arguments come in another order than the lines: body, method, N, path, query, time go in;
  // method, path, query, time, N and the body's hash come out. An empty query still takes its
  // line, which keeps the count at six.
  EXPECT_EQ(canonicalRequest("", "get", "N", "/v1/account", "", "1700000000"),
            "GET\n/v1/account\n\n1700000000\nN\n" + emptyHash);
  // The escapes in the path stay: decoding %2F would turn one identifier into two path segments.
  EXPECT_EQ(canonicalRequest("{}", "POST", "n1", "/v1/devices/a%2Fb%20c/unbind", "b=2&a=1", "5"),
            "POST\n/v1/devices/a%2Fb%20c/unbind\na=1&b=2\n5\nn1\n" + sha256Hex("{}"));
}

TEST(UriEncoding, PathIdentifiersAndQueryComponents) {
  EXPECT_EQ(encodeUriComponent("a/b c!*'()~"), "a%2Fb%20c!*'()~");
  // Here a space becomes '+', which the canonical query rewrites to %20, so both spellings of a
  // space lead to the same signed text.
  EXPECT_EQ(encodeQueryComponent("a b/é"), "a+b%2F%C3%A9");
  // Pairs keep the order given; sorting belongs to the canonical query.
  EXPECT_EQ(buildQueryString({{"platform", "macos"}, {"channel", "stable"}}),
            "platform=macos&channel=stable");
}

// RFC 8032 test vector 1.
TEST(DeviceKey, MatchesTheRfcVectorAndRoundTripsThroughItsSeed) {
  const auto seed = *decodeBase64Url(encodeBase64Url(
      std::string("\x9d\x61\xb1\x9d\xef\xfd\x5a\x60\xba\x84\x4a\xf4\x92\xec\x2c\xc4\x44\x49\xc5\x69"
                  "\x7b\x32\x69\x19\x70\x3b\xac\x03\x1c\xae\x7f\x60",
                  32)));
  const DeviceKey key = DeviceKey::fromSeed(seed);
  EXPECT_EQ(toHex(key.publicKey()),
            "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  // Ed25519 signatures are deterministic, so even a signature can be compared with a fixed value.
  const std::string sig = key.sign("");
  // 64 bytes without padding take 86 characters: 63 bytes give 84 and the last byte 2. The 32-byte
  // public key takes 43 in the same way.
  EXPECT_EQ(sig.size(), 86u);
  EXPECT_EQ(toHex(*decodeBase64Url(sig)),
            "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39"
            "701cf9b46bd25bf5f0595bbe24655141438e7a100b");
  EXPECT_EQ(key.publicKeyBase64().size(), 43u);
  EXPECT_THROW(DeviceKey::fromSeed(std::string(31, 'x')), std::invalid_argument);
  const DeviceKey fresh = DeviceKey::generate();
  EXPECT_EQ(DeviceKey::fromSeed(fresh.seed()).publicKey(), fresh.publicKey());
}

class VerifierTest : public ::testing::Test {
 protected:
  // Must stay the first member: keyId and verifier are initialised from it in declaration order.
  DeviceKey gateway = DeviceKey::generate();
  std::string keyId = gatewayKeyIdOf(gateway.publicKey());
  ResponseVerifier verifier{{{keyId, gateway.publicKeyBase64()}}};
};

TEST_F(VerifierTest, AcceptsOnlyAValidSignatureOfAKnownKey) {
  const std::string body = R"({"ok":true})";
  const std::string sig = gateway.sign(body);
  // "twk-" and 16 hex digits.
  EXPECT_EQ(keyId.size(), 20u);
  EXPECT_TRUE(verifier.verify(body, keyId, sig));
  // The signature covers the exact bytes, so even trailing whitespace, harmless in JSON, breaks
  // it.
  EXPECT_FALSE(verifier.verify(body + " ", keyId, sig));
  EXPECT_FALSE(verifier.verify(body, std::nullopt, sig));
  EXPECT_FALSE(verifier.verify(body, keyId, std::nullopt));
  EXPECT_FALSE(verifier.verify(body, "twk-0000000000000000", sig));
  EXPECT_FALSE(verifier.verify(body, keyId, sig + "A"));
  const Bytes raw = *decodeBase64Url(sig);
  // One byte too few, then one too many: a signature has to decode to exactly 64 bytes.
  EXPECT_FALSE(verifier.verify(body, keyId, encodeBase64Url(raw.substr(0, 63))));
  EXPECT_FALSE(verifier.verify(body, keyId, encodeBase64Url(raw + "x")));
  EXPECT_TRUE(verifier.verify("", keyId, gateway.sign("")));
}

TEST_F(VerifierTest, DropsKeysWhoseIdDoesNotMatch) {
  // The first entry pairs a usable key with a foreign id, the second a correct id with 31 bytes
  // that are not its key. Both are dropped on construction, so even a genuine signature by the
  // first key is refused.
  const ResponseVerifier bad({{"twk-0123456789abcdef", gateway.publicKeyBase64()},
                              {keyId, encodeBase64Url(std::string(31, 'k'))}});
  EXPECT_EQ(bad.size(), 0u);
  EXPECT_FALSE(bad.verify("x", std::string("twk-0123456789abcdef"), gateway.sign("x")));
}

}  // namespace
}  // namespace tw::gateway
