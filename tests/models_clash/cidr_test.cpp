/*
 * Checks address range subtraction and the strict prefix syntax, together with the MD5 helper and
 * the random secret generator.
 */
#include <gtest/gtest.h>

#include "base/cidr.h"
#include "base/md5.h"
#include "base/random_secret.h"

namespace tw {
namespace {

using L = std::vector<std::string>;

TEST(Cidr, Subtraction) {
  struct Case {
    L inc;
    L exc;
    L out;
  };
  // A family with no valid included range starts from its whole address space, which is why "::/0"
  // appears beside IPv4 results. Taking one address out of a /24 leaves 1 + 2 + 4 + ... + 128 =
  // 255 addresses in eight blocks. Entries that do not parse are skipped, and IPv4 comes first in
  // the result.
  for (const auto& c : std::vector<Case>{
           {{"10.0.0.0/8"}, {"10.128.0.0/9"}, {"10.0.0.0/9", "::/0"}},
           {{"10.1.2.3/8"}, {}, {"10.0.0.0/8", "::/0"}},                  // cut to the network
           {{"10.0.0.0/9", "10.128.0.0/9"}, {}, {"10.0.0.0/8", "::/0"}},  // adjacent ranges merge
           {{"192.168.0.0/24"},
            {"192.168.0.1/32"},
            {"192.168.0.0/32", "192.168.0.2/31", "192.168.0.4/30", "192.168.0.8/29",
             "192.168.0.16/28", "192.168.0.32/27", "192.168.0.64/26", "192.168.0.128/25", "::/0"}},
           {{"1.1.1.1/32", "2001:db8::/32"},
            {"2001:db8::/33"},
            {"1.1.1.1/32", "2001:db8:8000::/33"}},
           {{"0.0.0.0/0"}, {"0.0.0.0/0", "::/0"}, {}},
           {{"300.1.1.1/8", "1.1.1.1/33", "x", "1.1.1.1", "fe80::/129", "::/-1"},
            {"::/1"},
            {"0.0.0.0/0", "8000::/1"}},
       }) {
    EXPECT_EQ(subtractCidrs(c.inc, c.exc), c.out)
        << ::testing::PrintToString(c.inc) << " - " << ::testing::PrintToString(c.exc);
  }
}

TEST(Cidr, ExcludingTheTopAddressNeedsNoOverflow) {
  // The three excluded blocks are a half and two quarters, so together they cover all of IPv6.
  EXPECT_EQ(subtractCidrs({"::/0"}, {"::/1", "8000::/2", "c000::/2"}).size(),
            1u);  // only IPv4 left
  auto v6 = subtractCidrs({"ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/127"},
                          {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/128"});
  // The range ends at the highest address there is, where stepping to the next one would wrap to
  // zero.
  EXPECT_EQ(v6.back(), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128");
}

TEST(Cidr, Validation) {
  EXPECT_TRUE(isCidr("1.2.3.4/32"));
  EXPECT_TRUE(isCidr("::1/128"));
  EXPECT_FALSE(isCidr("1.2.3.4/33"));
  EXPECT_FALSE(isCidr("1.2.3.4"));
  EXPECT_FALSE(isCidr(" 1.2.3.4/8"));
  // Address bits beyond the prefix are allowed here; subtraction clears them.
  EXPECT_TRUE(isCidr("10.0.0.0/0"));
  EXPECT_FALSE(isCidr("10.0.0.0/08")) << "a prefix is written without leading zeros";
  EXPECT_FALSE(isCidr("fe80::/010"));
  EXPECT_FALSE(isCidr("010.0.0.0/8"));
  EXPECT_FALSE(isCidr("fe80::1%eth0/64")) << "no zone";
}

TEST(Digest, Md5OfUtf8Text) {
  EXPECT_EQ(toMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(toMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(RandomSecret, LengthAlphabetAndSpread) {
  EXPECT_EQ(generateRandomSecret(0), "");
  std::string s = generateRandomSecret(62 * 200);
  EXPECT_EQ(s.size(), 62u * 200);
  std::map<char, int> counts;
  for (char c : s) {
    // The cast matters because isalnum is undefined for negative char values.
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    ++counts[c];
  }
  // Each character is expected about 200 times, so a missing one points to a faulty alphabet and
  // not to chance.
  EXPECT_EQ(counts.size(), 62u);  // every character turns up in 12,400 draws
  EXPECT_NE(generateRandomSecret(32), generateRandomSecret(32));
}

}  // namespace
}  // namespace tw
