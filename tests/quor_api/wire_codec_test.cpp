// The byte layout of bridge values and the socket framing, byte for byte.

#include <gtest/gtest.h>

#include "quor_api/frame_codec.h"
#include "quor_api/wire_codec.h"

namespace {

using quor::wire::Reader;
using quor::wire::VectorSink;
using quor::wire::Writer;
using Bytes = std::vector<std::uint8_t>;

// Each call gets its own sink, so a case's bytes never include what another case wrote.
template <class F>
Bytes encode(F&& write) {
  VectorSink sink;
  Writer writer(sink);
  write(writer);
  return sink.bytes;
}

TEST(WireCodecTest, TextsListsAndOptionalsHaveTheirLayout) {
  struct Case {
    const char* name;
    Bytes bytes;
    Bytes expected;
  };
  // A text is a four-byte little-endian byte count, then UTF-8. The count is taken after
  // conversion: the e acute is one UTF-16 unit but gives 2, and a lone surrogate or a stray 0xFF
  // becomes U+FFFD, EF BF BD, so it gives 3.
  const Case cases[] = {
      {"e acute",
       encode([](Writer& w) { w.text(std::u16string(u"\u00e9")); }),
       {2, 0, 0, 0, 0xC3, 0xA9}},
      {"lone surrogate",
       encode([](Writer& w) { w.text(std::u16string(1, char16_t(0xD800))); }),
       {3, 0, 0, 0, 0xEF, 0xBF, 0xBD}},
      {"bad utf8 in",
       encode([](Writer& w) { w.text(std::string("\xff")); }),
       {3, 0, 0, 0, 0xEF, 0xBF, 0xBD}},
      {"empty text", encode([](Writer& w) { w.text(std::string()); }), {0, 0, 0, 0}},
      {"empty list", encode([](Writer& w) { w.count(0); }), {0, 0, 0, 0}},
      {"absent size",
       encode([](Writer& w) {
         w.optional(std::optional<std::uint64_t>(), [&](auto v) { w.size(v); });
       }),
       {0}},
      {"present size",
       encode([](Writer& w) {
         // The flag byte 1 comes first, then 5 as eight little-endian bytes, nine in all; an
         // absent value is the flag 0 alone.
         w.optional(std::optional<std::uint64_t>(5), [&](auto v) { w.size(v); });
       }),
       {1, 5, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.name;
}

TEST(WireCodecTest, ReaderIsStrict) {
  // 0xC3 needs a continuation byte and 0x28 is none. The writer replaces bad text, but the reader
  // throws.
  const Bytes badText = {2, 0, 0, 0, 0xC3, 0x28};
  Reader bad(badText.data(), badText.size());
  EXPECT_THROW(bad.text(), quor::wire::DecodeError);
  // The count promises nine bytes and one follows.
  const Bytes cut = {9, 0, 0, 0, 'a'};
  Reader shortRead(cut.data(), cut.size());
  EXPECT_THROW(shortRead.bytes(), quor::wire::DecodeError);
  const Bytes flag = {7};
  Reader boolean(flag.data(), flag.size());
  EXPECT_TRUE(boolean.boolean());  // any non-zero byte is true
}

TEST(FrameCodecTest, SplitsJoinedAndPartialFrames) {
  // The empty frame in the middle must come out as a frame of its own, not be taken for missing
  // input.
  std::string stream =
      quor::frame::encode("one") + quor::frame::encode("") + quor::frame::encode("three");
  quor::frame::FrameReader reader;
  std::vector<std::string> frames;
  Bytes frame;
  for (const char c : stream) {  // one byte at a time: the worst split
    reader.feed(reinterpret_cast<const std::uint8_t*>(&c), 1);
    while (reader.next(frame) == quor::frame::FrameReader::Status::Frame)
      frames.emplace_back(frame.begin(), frame.end());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(reader.buffered(), 0u);
}

TEST(FrameCodecTest, RefusesALengthOverTheCap) {
  std::uint8_t header[4];
  // Only the header is fed, so the refusal rests on the announced length and no payload is waited
  // for.
  quor::frame::writeHeader(header, quor::frame::kMaxFrameBytes + 1);
  quor::frame::FrameReader reader;
  reader.feed(header, 4);
  Bytes frame;
  EXPECT_EQ(reader.next(frame), quor::frame::FrameReader::Status::TooLarge);
  EXPECT_EQ(reader.rejectedLength(), quor::frame::kMaxFrameBytes + 1);
}

}  // namespace
