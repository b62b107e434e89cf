// Values, calls, answers, errors and events of in-process method channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/async.h"
#include "platform/channels/arguments.h"
#include "platform/channels/method_channel.h"

using namespace tw::channels;
using tw::async::Future;
using tw::async::Promise;
using tw::async::VirtualScheduler;

TEST(Value, IntAndDoubleStayApartAndMapsKeepOrder) {
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_TRUE(Value(std::int64_t{1} << 62).isInt());
  EXPECT_TRUE(Value(true).isBool());
  EXPECT_THROW(Value(1.5).asInt(), ValueTypeError);
  EXPECT_EQ(Value(2).toDouble(), 2.0);

  Map m{{"b", 1}, {"a", 2.0}};
  // Setting an existing key replaces its value in place, so b stays first, while the new key c
  // goes to the end. The debug text relies on this order, and it shows only the length of bytes.
  m.set("b", "x");
  m.set("c", Bytes{1, 2});
  Value v(m);
  EXPECT_EQ(v.debugString(), R"({"b": "x", "a": 2.0, "c": <2 bytes>})");
  // The order of entries counts in comparison too: the same pairs in another order are not equal.
  EXPECT_NE(Value(Map{{"a", 1}, {"b", 2}}), Value(Map{{"b", 2}, {"a", 1}}));
  EXPECT_TRUE(v["missing"].isNull());
  EXPECT_EQ(Value(List{1, "two", nullptr}).debugString(), R"([1, "two", null])");
}

TEST(Arguments, OptionalAndRequiredReads) {
  Value args(Map{{"x", 3}, {"y", 2.75}, {"s", "hi"}, {"n", nullptr}, {"b", true}});
  Arguments a(args);
  EXPECT_EQ(a.optionalDouble("x"), 3.0);
  EXPECT_EQ(a.optionalInt("y"), 2);  // truncated
  EXPECT_EQ(a.optionalString("n"), std::nullopt);
  EXPECT_EQ(a.optionalString("absent"), std::nullopt);
  EXPECT_TRUE(a.requireBool("b"));
  try {
    // A value of the wrong type is not treated as absent, even in an optional read. It throws and
    // names the key, whereas null and a missing key both give nullopt.
    a.optionalString("x");
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_EQ(e.key(), "x");
  }
  // For a required read, a null value is as bad as a missing one.
  EXPECT_THROW(a.requireBool("n"), ArgumentError);
  EXPECT_THROW(a.requireNumber("s"), ArgumentError);
}

class ChannelTest : public ::testing::Test {
 protected:
  // Declaration order matters here. Both channels are built on the messenger, and members are
  // destroyed in reverse, so the channels go first and the scheduler last.
  VirtualScheduler sched;
  Messenger messenger;
  std::unique_ptr<MethodChannel> host = MethodChannel::host(messenger, "window");
  std::unique_ptr<MethodChannel> client = MethodChannel::client(messenger, "window");
};

TEST_F(ChannelTest, CallIsDeliveredLaterAndAnswered) {
  bool called = false;
  host->on("isVisible", [&](const Value&) {
    called = true;
    return true;
  });
  // Invoking only queues the call. The handler and the answer both need the scheduler to run.
  auto r = client->invoke("isVisible");
  EXPECT_FALSE(called);  // never inline
  sched.runUntilIdle();
  EXPECT_TRUE(called);
  EXPECT_EQ(r.value(), Value(true));
}

TEST_F(ChannelTest, AsynchronousAnswer) {
  Promise<Value> later;
  // The handler may return a future in place of a value. The caller's future then stays open until
  // the promise is completed and the scheduler has run again to carry the answer back.
  host->on("getBounds", [&](const Value&) { return later.future(); });
  auto r = client->invoke("getBounds");
  sched.runUntilIdle();
  EXPECT_FALSE(r.isReady());
  later.setValue(Value(Map{{"x", 0.0}, {"y", 0.0}, {"width", 800.0}, {"height", 600.0}}));
  sched.runUntilIdle();
  EXPECT_EQ(r.value()["width"], Value(800.0));
}

TEST_F(ChannelTest, ErrorsCarryCodeMessageDetails) {
  host->on("setEffect", [](const Value& v) -> Value {
    // The number 3 is not a string, so this throws before the MethodError below is reached. The
    // caller receives the code bad_args with the method and the key as message, "setEffect:
    // effect".
    Arguments(v).requireString("effect");
    throw MethodError("unsupported", std::string("effect mica is not supported"),
                      Value(Map{{"effect", "mica"}}));
  });
  // An ordinary exception reaches the caller as a MethodError with the general code "error" and
  // its what() text as message.
  host->on("boom", [](const Value&) -> Value { throw std::runtime_error("disk full"); });
  auto bad = client->invoke("setEffect", Value(Map{{"effect", 3}}));
  auto unsupported = client->invoke("setEffect", Value(Map{{"effect", "mica"}}));
  auto boom = client->invoke("boom");
  auto missing = client->invoke("nope");
  sched.runUntilIdle();

  struct Case {
    Future<Value>* f;
    std::string code;
    std::string message;
  };
  for (const Case& c : {Case{&bad, "bad_args", "setEffect: effect"},
                        Case{&unsupported, "unsupported", "effect mica is not supported"},
                        Case{&boom, "error", "disk full"}}) {
    try {
      c.f->value();
      FAIL() << c.code;
    } catch (const MethodError& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.message().value_or(""), c.message);
    }
  }
  try {
    // The value was already read once in the loop. A failed future keeps its error and throws it
    // again on every read.
    unsupported.value();
  } catch (const MethodError& e) {
    EXPECT_EQ(e.details()["effect"], Value("mica"));
  }
  // No handler is registered under this name, and the caller sees that as an exception type of its
  // own.
  EXPECT_THROW(missing.value(), NotImplementedError);
}

TEST_F(ChannelTest, EventsFromHostToClientAndUnregistering) {
  std::vector<std::string> events;
  // Handlers can sit on either side: here the client listens and the host sends. The two events
  // must arrive in the order they were sent.
  client->on("onEvent", [&](const Value& v) { events.push_back(v["name"].asString()); });
  host->notify("onEvent", Value(Map{{"name", "should-terminate"}}));
  host->notify("onEvent", Value(Map{{"name", "activate"}}));
  sched.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"should-terminate", "activate"}));

  // Destroying the channel also removes its handlers. A later invoke fails because someone waits
  // for the answer, while a notify without a listener passes silently.
  client.reset();
  auto r = host->invoke("onEvent", Value(Map{{"name", "close"}}));
  host->notify("onEvent", Value(Map{{"name", "ignored"}}));
  sched.runUntilIdle();
  EXPECT_THROW(r.value(), NotImplementedError);
}
