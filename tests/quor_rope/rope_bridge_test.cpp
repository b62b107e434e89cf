// The editor bindings against the real libquor_api: ropes, uploads, open errors and the
// computations.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <unordered_set>

#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"
#include "quor_api/binding/rope_bridge.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::quor {
namespace {

// Turns the Qt event loop on the calling thread until the reply is in, since a plain blocking wait
// would keep the loop from delivering it. A failed reply comes out as an exception, which
// openErrorKind relies on; the 30 s cap turns a lost reply into a test failure instead of a hang.
template <class T>
T await(async::Future<T> f) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!f.isReady() && std::chrono::steady_clock::now() < cap)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  if (!f.isReady()) throw std::runtime_error("no reply within 30 s");
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

class RopeBridgeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // The application and the scheduler are never deleted, and being static they are built once
    // even if the suite is set up again.
    static int argc = 1;
    static char name[] = "tw_quor_rope";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    static auto* scheduler = new async::QtScheduler;
    (void)app;
    (void)scheduler;
    if (!isQuorLibInitialized()) await(QuorLib::init());
  }
};

// Runs f and returns the kind of the EditorOpenError it throws. Other exceptions pass through and
// fail the test; if nothing is thrown, the failure is recorded here and the returned kind is only
// a filler.
template <class F>
EditorOpenErrorKind openErrorKind(F&& f) {
  try {
    f();
  } catch (const EditorOpenError& e) {
    return e.kind;
  }
  ADD_FAILURE() << "no EditorOpenError";
  return EditorOpenErrorKind::unreadable;
}

TEST_F(RopeBridgeTest, EveryOperationOnNonBmpText) {
  auto rope = RopeBridge::create("");
  EXPECT_EQ(rope->lenChars(), 0u);
  EXPECT_EQ(rope->lenLines(), 1u);
  EXPECT_EQ(rope->line(0), "");
  EXPECT_EQ(rope->charToLine(0), 0u);

  rope->insert(0, "a\nb");
  EXPECT_EQ(rope->lenLines(), 2u);
  EXPECT_EQ(rope->lineToChar(1), 2u);
  EXPECT_EQ(rope->charToLine(1), 0u);
  EXPECT_EQ(rope->charToLine(2), 1u);
  EXPECT_EQ(rope->cachedLinesRange(0, 2), (std::vector<std::string>{"a", "b"}));

  rope->insert(1, "😀𝄞");  // two scalars, four UTF-16 units
  // Now "a😀𝄞\nb": five scalars, where UTF-16 would count seven.
  EXPECT_EQ(rope->lenChars(), 5u);
  EXPECT_EQ(rope->slice(1, 3), "😀𝄞");
  EXPECT_EQ(rope->line(0), "a😀𝄞");
  rope->insert(rope->lenChars(), "\n");
  EXPECT_EQ(rope->charToLine(rope->lenChars()), 2u);
  rope->remove(0, 1);
  EXPECT_EQ(rope->getText(), "😀𝄞\nb\n");
  EXPECT_EQ(await(rope->utf8Bytes()), std::vector<std::uint8_t>({0xF0, 0x9F, 0x98, 0x80, 0xF0, 0x9D,
                                                                 0x84, 0x9E, '\n', 'b', '\n'}));

  auto snap = rope->snapshot();
  EXPECT_TRUE(rope->sameText(*snap));
  rope->insert(2, "🚀");
  EXPECT_FALSE(rope->sameText(*snap));
  // Compares as if one scalar at offset 2 were replaced by nothing: taking the rocket out of the
  // rope gives the snapshot's text again, and the rope itself stays unchanged.
  EXPECT_TRUE(rope->sameText(*snap, 2, 1, ""));
  EXPECT_EQ(snap->getText(), "😀𝄞\nb\n");

  snap->dispose();
  EXPECT_THROW(snap->lenChars(), BridgeHandleReleased);
  // A released handle is refused as an argument too, not only as the object called on.
  EXPECT_THROW(rope->sameText(*snap), BridgeHandleReleased);
  EXPECT_EQ(rope->lenChars(), 6u);  // the failed call sent nothing and left rope alone
}

TEST_F(RopeBridgeTest, BuildersAndTheirErrorKinds) {
  const std::string ok = "k: 😀\r\nv";
  auto rope =
      await(RopeBridge::fromUtf8(reinterpret_cast<const std::uint8_t*>(ok.data()), ok.size()));
  // The CRLF has become a single LF.
  EXPECT_EQ(rope->getText(), "k: 😀\nv");

  // 0xC3 opens a two-byte character that never ends.
  const std::vector<std::uint8_t> bad = {'a', 0xC3};
  EXPECT_EQ(openErrorKind([&] { await(RopeBridge::fromUtf8(bad)); }), EditorOpenErrorKind::notUtf8);
  EXPECT_EQ(
      openErrorKind([&] { await(RopeBridge::openFile(testing::TempDir() + "/missing.yaml")); }),
      EditorOpenErrorKind::notFound);
  const std::string badFile = testing::TempDir() + "/rope_bridge_bad.yaml";
  FILE* f = std::fopen(badFile.c_str(), "wb");
  std::fputs("\xFE", f);
  std::fclose(f);
  EXPECT_EQ(openErrorKind([&] { await(RopeBridge::openFile(badFile)); }),
            EditorOpenErrorKind::notUtf8);
}

TEST_F(RopeBridgeTest, UploadAcrossACutMultiByteCharacter) {
  const std::string text = "x😀\nyé";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // The text has 9 bytes, with the emoji at 1 to 4 and the é at 7 and 8. Cuts at 2 and 3 split the
  // emoji, the cut at 8 splits the é, so finish must join characters across pushes.
  for (const std::size_t cut : {std::size_t{2}, std::size_t{3}, text.size() - 1}) {
    auto upload = RopeUpload::newUpload(text.size());
    await(upload->push(bytes, cut));
    await(upload->push(bytes + cut, text.size() - cut));
    auto rope = await(upload->finish());
    upload->dispose();
    EXPECT_EQ(rope->getText(), text) << cut;
    EXPECT_EQ(rope->lenChars(), 5u);
  }
  // Both announced bytes arrive, so the size is right, but F0 9F is only half of a four-byte
  // character. The push succeeds and finish reports the error.
  auto invalid = RopeUpload::newUpload(2);
  await(invalid->push(bytes + 1, 2));  // starts inside the emoji
  EXPECT_EQ(openErrorKind([&] { await(invalid->finish()); }), EditorOpenErrorKind::notUtf8);
  // One valid byte of the ten announced: a short upload is unreadable, not notUtf8.
  auto shortUpload = RopeUpload::newUpload(10);
  await(shortUpload->push(bytes, 1));
  EXPECT_EQ(openErrorKind([&] { await(shortUpload->finish()); }), EditorOpenErrorKind::unreadable);
}

TEST_F(RopeBridgeTest, ComputationsSeeTheTextAsItWasAtTheCall) {
  auto rope = RopeBridge::create("alpha:\n  beta: {xray}\n  gamma: 1\ndelta: 2\n");
  // Neither future is awaited before the remove below, so a computation reading the live rope
  // could find it empty.
  auto folds = foldsComputeAll(*rope, 2);
  auto words = wordsExtract(*rope);
  rope->remove(0, rope->lenChars());  // edited while both run
  EXPECT_EQ(await(folds), (std::vector<QuorFoldRange>{{0, 2}}));
  const auto list = await(words);
  // Compared as sets, so the order of the words is not checked here.
  EXPECT_EQ(std::unordered_set<std::string>(list.begin(), list.end()),
            (std::unordered_set<std::string>{"alpha", "beta", "xray", "gamma", "delta"}));
  EXPECT_EQ(rope->lenChars(), 0u);

  auto code = RopeBridge::create("if (x) {\n\ty😀;\n}\n");
  // Offsets count scalars: the brace opens at 7 and closes at 14, as the emoji counts once; in
  // UTF-16 units it would close at 15.
  EXPECT_EQ(foldsFindMatchingBracket(*code, 7), std::optional<std::uint64_t>(14));
  EXPECT_EQ(foldsFindMatchingBracket(*code, 14), std::optional<std::uint64_t>(7));
  EXPECT_EQ(foldsFindMatchingBracket(*code, 0), std::nullopt);
  EXPECT_EQ(guidesComputeViewport(*code, 0, 3, 4), (std::vector<GuideBlock>{{0, 2, 0, 0}}));
}

}  // namespace
}  // namespace tw::quor
