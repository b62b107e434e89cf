// The second-chance read: the text as written first, the rewrite only when that fails, and the
// first failure when the rewrite cannot help.

#include <gtest/gtest.h>

#include <stdexcept>

#include "relaxed_fixture.h"
#include "yaml/relaxed_yaml.h"
#include "yaml/yaml_reader.h"

namespace tw {
namespace {

struct CountingParse {
  int* calls;
  YamlValue operator()(std::string_view text) const {
    ++*calls;
    return loadYaml(text);
  }
};

TEST(ReadRelaxed, ATextThatParsesIsReadAsWritten) {
  const test::RelaxedSchemas s;
  int calls = 0;
  // Strict YAML, though the relaxer would reindent it.
  const auto read = readRelaxed("dns:\n    enable: true\n", s.config(), CountingParse{&calls});
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(read.rewrite);
  EXPECT_EQ(read.value.find("dns")->find("enable")->scalarText(), "true");
}

TEST(ReadRelaxed, AFailedTextIsReadFromItsRewrite) {
  const test::RelaxedSchemas s;
  int calls = 0;
  const auto read =
      readRelaxed("DNS\xef\xbc\x9a\nenable\xef\xbc\x9atrue\nnameserver: 1.1.1.1, 8.8.8.8",
                  s.dnsSection(), CountingParse{&calls});
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(read.rewrite);
  EXPECT_EQ(read.rewrite->text, "enable: true\nnameserver:\n  - 1.1.1.1\n  - 8.8.8.8\n");
  EXPECT_FALSE(read.rewrite->listOfMaps);
  ASSERT_TRUE(read.value.isMap());
  EXPECT_EQ(read.value.find("nameserver")->asList()->size(), 2u);
}

// Each way the rewrite cannot help ends in the first parse's own failure.
struct FirstFailureCase {
  const char* name;
  const char* text;
  bool configContext;
  int parses;
};

class ReadRelaxedFirstFailure : public testing::TestWithParam<FirstFailureCase> {};

TEST_P(ReadRelaxedFirstFailure, IsThrownAgain) {
  const test::RelaxedSchemas s;
  const FirstFailureCase& c = GetParam();
  int calls = 0;
  std::string firstMessage;
  try {
    loadYaml(c.text);
    FAIL() << "the case's text must not parse";
  } catch (const YamlException& e) {
    firstMessage = e.what();
  }
  try {
    readRelaxed(c.text, c.configContext ? s.config() : s.rulesList(), CountingParse{&calls});
    FAIL() << "read";
  } catch (const YamlException& e) {
    EXPECT_EQ(std::string(e.what()), firstMessage);
  }
  EXPECT_EQ(calls, c.parses);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadRelaxedFirstFailure,
                         testing::Values(
                             // A list context is no mapping: no rewrite, one parse.
                             FirstFailureCase{"NoMappingContext", "- a\n - b: [", false, 1},
                             // The rewrite is the text itself.
                             FirstFailureCase{"RewriteUnchanged", "port: [1\n", true, 1},
                             // The rewrite still does not parse; its own failure is dropped.
                             FirstFailureCase{"RewriteFailsToo", "port: [1\nrules:  a,b", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadRelaxed, AFailureThatIsNoYamlErrorComesBackAsItWas) {
  const test::RelaxedSchemas s;
  // The caller's own record check fails on both texts.
  const auto parse = [](std::string_view text) -> int {
    loadYaml(text);
    throw std::invalid_argument(std::string("not a group: ") + std::string(text.substr(0, 4)));
  };
  try {
    readRelaxed("Port:1", s.config(), parse);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "not a group: Port");
  }
}

}  // namespace
}  // namespace tw
