// Frames, method names and CoreMethodException: the wire rules a core peer relies on.

#include <gtest/gtest.h>

#include "core/core_frames.h"
#include "core/core_method.h"
#include "core/core_method_exception.h"
#include "platform/async/errors.h"

namespace tw::core {
namespace {

// Pins down the JSON texts and method names exchanged with a core peer. decodeFrameObject checks
// the raw bytes: strict UTF-8, an object at the top and a limited depth. The fromJson functions
// then check the fields and build typed calls and responses, and both stages report trouble as
// CoreFrameError. Tests of the second stage use parse() to skip the byte checks. The last test
// covers CoreMethodException, the error callers see, and the log level chosen for a failure.
Json parse(const std::string& text) { return Json::parse(text); }

TEST(CoreMethodTest, NamesAreExactWireStrings) {
  // Adding or removing a method means changing this count.
  EXPECT_EQ(allCoreMethods().size(), 51u);
  EXPECT_EQ(coreMethodFromName("getProxies"), CoreMethod::getProxies);
  // Case and spelling must match exactly; an unknown name gives an empty result, not an exception.
  EXPECT_EQ(coreMethodFromName("GetProxies"), std::nullopt);
  EXPECT_EQ(coreMethodFromName("get-proxies"), std::nullopt);
  EXPECT_EQ(toString(CoreMethod::checkRoutes), "CoreMethod.checkRoutes");
  // The round trip also fails if two methods share a name, because a name can lead back to only
  // one of them.
  for (const auto method : allCoreMethods())
    EXPECT_EQ(coreMethodFromName(coreMethodName(method)), method);
}

TEST(CoreFramesTest, CallWithoutIdKeepsNullArguments) {
  const CoreMethodCall anonymous{std::nullopt, CoreMethod::getProxies, nullptr};
  const CoreMethodCall numbered{"7", CoreMethod::getProxies, nullptr};
  // An absent id leaves out its key, while null arguments are still written.
  EXPECT_EQ(anonymous.encode(), R"({"method":"getProxies","arguments":null})");
  EXPECT_EQ(numbered.encode(), R"({"id":"7","method":"getProxies","arguments":null})");
}

TEST(CoreFramesTest, ResponseErrorOnlyWhenAnObject) {
  for (const char* error : {R"("text")", "12", "null"}) {
    const auto response = CoreMethodResponse::fromJson(
        parse(std::string(R"({"id":"1","result":5,"error":)") + error + "}"));
    // An error that is no object is ignored, and the response counts as a success with its result
    // kept.
    EXPECT_FALSE(response.error) << error;
    EXPECT_EQ(response.result, 5);
  }
  const auto failed = CoreMethodResponse::fromJson(
      parse(R"({"id":"2","error":{"code":"rule_set_empty","message":"empty","details":{"n":1}}})"));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->code, "rule_set_empty");
  EXPECT_EQ(failed.error->details, parse(R"({"n":1})"));
}

TEST(CoreFramesTest, DecodingFailures) {
  const char* responses[] = {
      R"({"id":1,"result":true})",           // numeric id
      R"({"id":"1","error":{"code":"x"}})",  // error without message
      R"({"id":"1","file":3})",              // file not text
  };
  // Unlike the ignored errors above, an error object without its message is refused.
  for (const char* text : responses)
    EXPECT_THROW(CoreMethodResponse::fromJson(parse(text)), CoreFrameError) << text;
  const char* calls[] = {
      R"({"method":null,"arguments":null})",  // a call by its key, and a broken one
      R"({"method":"noSuchMethod"})",
      R"({"id":5,"method":"message"})",
  };
  for (const char* text : calls)
    EXPECT_THROW(CoreMethodCall::fromJson(parse(text)), CoreFrameError) << text;
  // The id and the arguments may both be missing; the arguments then read as null.
  const auto known = CoreMethodCall::fromJson(parse(R"({"method":"forceGc"})"));
  EXPECT_EQ(known.method, CoreMethod::forceGc);
  EXPECT_TRUE(known.arguments.is_null());
}

TEST(CoreFramesTest, FrameBytesMustBeStrictUtf8JsonObjects) {
  // 0xFF occurs nowhere in UTF-8, and ED A0 80 would encode the surrogate U+D800, which strict
  // UTF-8 forbids.
  const std::string cases[] = {"not json", "[1,2]", "\"text\"", std::string("{\"a\":\"\xff\"}"),
                               std::string("{\"a\":\"\xed\xa0\x80\"}")};
  for (const auto& text : cases)
    EXPECT_THROW(decodeFrameObject(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 CoreFrameError)
        << text;
  try {
    // Valid JSON, so it gets as far as the check for an object, which has its own message.
    const std::string list = "[]";
    decodeFrameObject(reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
  } catch (const CoreFrameError& e) {
    EXPECT_STREQ(e.what(), "Core transport data is not an object");
  }
}

// A hostile core's answer of lists nested 100,000 deep is refused before it is parsed; it
// would otherwise exhaust the stack when the answer is copied.
TEST(CoreFramesTest, DeeplyNestedFramesFailClearly) {
  // Puts inner inside depth nested lists; without inner the innermost list is empty.
  const auto frame = [](std::size_t depth, const std::string& inner = "") {
    return R"({"id":"1","result":)" + std::string(depth, '[') + inner + std::string(depth, ']') +
           "}";
  };
  const std::string hostile = frame(100000);
  try {
    const Json object =
        decodeFrameObject(reinterpret_cast<const std::uint8_t*>(hostile.data()), hostile.size());
    CoreMethodResponse::fromJson(object);
    ADD_FAILURE() << "a frame nested 100,000 deep must be refused";
  } catch (const CoreFrameError& e) {
    EXPECT_STREQ(e.what(), "JSON is nested deeper than 512 levels");
  }
  // The frame object itself is one level: 511 nested lists inside it are accepted.
  const std::string deepest = frame(511, R"("]]]}}{{[[\"\\")");
  const auto decoded = CoreMethodResponse::fromJson(
      decodeFrameObject(reinterpret_cast<const std::uint8_t*>(deepest.data()), deepest.size()));
  const Json* inner = &decoded.result;
  // Goes down through the first element of each list to reach the string. The pointer looks into
  // decoded, which must stay alive.
  for (int i = 0; i < 511; ++i) inner = &(*inner)[0];
  EXPECT_EQ(inner->get<std::string>(), "]]]}}{{[[\"\\");
  // 512 lists and the frame object make 513 levels, one more than allowed.
  const std::string over = frame(512);
  EXPECT_THROW(decodeFrameObject(reinterpret_cast<const std::uint8_t*>(over.data()), over.size()),
               CoreFrameError);
}

TEST(CoreFramesTest, ResponseRoundTripAndLargeIntegers) {
  const auto response =
      CoreMethodResponse::fromJson(parse(R"({"id":"9","result":{"big":9007199254740993}})"));
  // The number is 2^53 + 1, which a double cannot hold: it would come back as 9007199254740992.
  // Integers must therefore stay integers both ways.
  EXPECT_EQ(response.result["big"].get<std::int64_t>(), 9007199254740993LL);
  EXPECT_EQ(response.toJson().dump(), R"({"id":"9","result":{"big":9007199254740993}})");
}

TEST(CoreMethodExceptionTest, TextAvailabilityAndLogLevel) {
  const CoreMethodException down(code::kTransportDisconnected, "Core transport disconnected");
  EXPECT_TRUE(down.isCoreUnavailable());
  EXPECT_TRUE(CoreMethodException(code::kTransportError, "x").isCoreUnavailable());
  // These codes report a single failed call, not a lost core.
  for (const char* c : {code::kSpillError, code::kNoResponse, "rule_set_empty"})
    EXPECT_FALSE(CoreMethodException(c, "x").isCoreUnavailable()) << c;
  // Details that are a string appear without quotes.
  EXPECT_EQ(CoreMethodException("spill_error", "bad", Json("why")).toString(),
            "CoreMethodException(spill_error, bad, why)");

  // A timeout and an unavailable core are logged at debug level; other failures, even of an
  // unrelated exception type, are warnings.
  EXPECT_EQ(coreFailureLogLevel(std::make_exception_ptr(async::TimeoutException())),
            LogLevel::debug);
  EXPECT_EQ(coreFailureLogLevel(std::make_exception_ptr(down)), LogLevel::debug);
  EXPECT_EQ(coreFailureLogLevel(std::make_exception_ptr(CoreMethodException("no_response", "x"))),
            LogLevel::warning);
  EXPECT_EQ(coreFailureLogLevel(std::make_exception_ptr(std::runtime_error("x"))),
            LogLevel::warning);
}

}  // namespace
}  // namespace tw::core
