/*
 * Carries the rope and upload methods over to the library, which holds the text itself; the
 * objects here own only a handle. Each method encodes its handle and arguments, sends them through
 * the handler of the initialised QuorLib, and decodes the reply into a value or a new handle
 * object. Synchronous methods throw to the caller, while asynchronous ones run inside guarded, so
 * even an error raised before the call is sent arrives as a failed future. An upload goes through
 * newUpload, then push for each piece, then finish, which yields a rope.
 */
#include "rope_bridge.h"

#include "quor_api/rope.h"
#include "quor_lib.h"
#include "rope_bridge_internal.h"
#include "rope_handle_types.h"

namespace tw::quor {
namespace rope_detail {

// Fetched anew for each call, so using a rope before QuorLib::init throws StateError here; inside
// guarded that becomes a failed future.
BridgeHandler& handler() { return QuorLib::instance().api().handler(); }
std::shared_ptr<const HandleType> ropeType() { return editorHandleType(handler(), "RopeBridge"); }
std::shared_ptr<const HandleType> uploadType() { return editorHandleType(handler(), "RopeUpload"); }

// Reads the kind first and the message second, the order on the wire. The exception is returned as
// a pointer, not thrown, even when the kind itself is invalid.
std::exception_ptr openErrorDecoder(ReplyReader& reader) {
  const std::int32_t kind = reader.i32();
  std::string message = reader.text();
  // The bounds follow EditorOpenErrorKind: 1 becomes notUtf8, while 3 or -1 gives a DecodeError
  // instead of a cast to a value the enum does not name. A new enumerator needs the upper bound
  // raised.
  if (kind < 0 || kind > 2)
    return std::make_exception_ptr(
        ::quor::wire::DecodeError("unknown EditorOpenErrorKind position " + std::to_string(kind)));
  return std::make_exception_ptr(EditorOpenError(static_cast<EditorOpenErrorKind>(kind), message));
}

// The caller passes the type in because it must be resolved before the request is sent. Were it
// looked up here, a missing export would surface only after the library had made a rope, with no
// object to hold its handle.
std::shared_ptr<RopeBridgeImpl> readRope(ReplyReader& reader,
                                         const std::shared_ptr<const HandleType>& type) {
  const auto raw = BridgeHandle::read(reader);
  return std::make_shared<RopeBridgeImpl>(type, raw.address, raw.sizeHint);
}

// The count comes first and sizes the vector, then the strings fill it in order; a count of 0
// gives an empty list.
std::vector<std::string> readTextList(ReplyReader& reader) {
  std::vector<std::string> out(reader.count());
  for (auto& s : out) s = reader.text();
  return out;
}

}  // namespace rope_detail

using namespace rope_detail;

namespace {
auto readSize = [](ReplyReader& r) { return r.size(); };
auto readText = [](ReplyReader& r) { return r.text(); };
// Captures nothing, so push can pass it to an asynchronous call whose reply comes after push has
// returned.
auto readNothing = [](ReplyReader&) {};
}  // namespace

std::shared_ptr<RopeBridgeImpl> RopeBridge::create(const std::string& text) {
  auto type = ropeType();
  return handler().callSync(
      QUOR_FN_ROPE_CREATE, [&](ArgWriter& w, LibraryBufferSink&) { w.text(text); },
      [&](ReplyReader& r) { return readRope(r, type); });
}

async::Future<std::shared_ptr<RopeBridgeImpl>> RopeBridge::fromUtf8(const std::uint8_t* data,
                                                                    std::size_t size) {
  // The type lookup sits inside guarded too, so a missing export also fails the future. The reply
  // decoder copies type, since this frame is gone by the time the reply is read.
  return guarded<std::shared_ptr<RopeBridgeImpl>>([&] {
    auto type = ropeType();
    return handler().callAsync<std::shared_ptr<RopeBridgeImpl>>(
        QUOR_FN_ROPE_FROM_UTF8, [&](ArgWriter& w, LibraryBufferSink&) { w.bytes(data, size); },
        [type](ReplyReader& r) { return readRope(r, type); }, openErrorDecoder);
  });
}

async::Future<std::shared_ptr<RopeBridgeImpl>> RopeBridge::openFile(const std::string& path) {
  return guarded<std::shared_ptr<RopeBridgeImpl>>([&] {
    auto type = ropeType();
    return handler().callAsync<std::shared_ptr<RopeBridgeImpl>>(
        QUOR_FN_ROPE_OPEN_FILE, [&](ArgWriter& w, LibraryBufferSink&) { w.text(path); },
        [type](ReplyReader& r) { return readRope(r, type); }, openErrorDecoder);
  });
}

std::string RopeBridgeImpl::getText() const {
  return handler().callSync(QUOR_FN_ROPE_GET_TEXT, handleArg(*this), readText);
}

async::Future<std::vector<std::uint8_t>> RopeBridgeImpl::utf8Bytes() const {
  return guarded<std::vector<std::uint8_t>>([&] {
    return handler().callAsync<std::vector<std::uint8_t>>(QUOR_FN_ROPE_UTF8_BYTES, handleArg(*this),
                                                          [](ReplyReader& r) { return r.bytes(); });
  });
}

std::uint64_t RopeBridgeImpl::lenChars() const {
  return handler().callSync(QUOR_FN_ROPE_LEN_CHARS, handleArg(*this), readSize);
}

std::uint64_t RopeBridgeImpl::lenLines() const {
  return handler().callSync(QUOR_FN_ROPE_LEN_LINES, handleArg(*this), readSize);
}

namespace {
// The handle, then sizes.
template <class... Sizes>
Encoder handleAndSizes(const BridgeHandle& h, Sizes... sizes) {
  // Sizes are copied but the handle is borrowed, so it must outlive the encoder. The comma fold
  // writes strictly left to right: slice(3, 8) sends the handle, then 3, then 8.
  return [&h, sizes...](ArgWriter& w, LibraryBufferSink& s) {
    h.encodeArgument(w, s);
    (w.size(sizes), ...);
  };
}
}  // namespace

std::string RopeBridgeImpl::line(std::uint64_t lineIdx) const {
  return handler().callSync(QUOR_FN_ROPE_LINE, handleAndSizes(*this, lineIdx), readText);
}

std::uint64_t RopeBridgeImpl::lineToChar(std::uint64_t lineIdx) const {
  return handler().callSync(QUOR_FN_ROPE_LINE_TO_CHAR, handleAndSizes(*this, lineIdx), readSize);
}

std::uint64_t RopeBridgeImpl::charToLine(std::uint64_t charIdx) const {
  return handler().callSync(QUOR_FN_ROPE_CHAR_TO_LINE, handleAndSizes(*this, charIdx), readSize);
}

std::string RopeBridgeImpl::slice(std::uint64_t start, std::uint64_t end) const {
  return handler().callSync(QUOR_FN_ROPE_SLICE, handleAndSizes(*this, start, end), readText);
}

std::vector<std::string> RopeBridgeImpl::cachedLinesRange(std::uint64_t start,
                                                          std::uint64_t end) const {
  return handler().callSync(QUOR_FN_ROPE_CACHED_LINES_RANGE, handleAndSizes(*this, start, end),
                            readTextList);
}

void RopeBridgeImpl::insert(std::uint64_t charIdx, const std::string& text) {
  handler().callSync(
      QUOR_FN_ROPE_INSERT,
      [&](ArgWriter& w, LibraryBufferSink& s) {
        // The write order is the wire format: handle, position, text. Swapping two writes would
        // make the library read one argument as another.
        encodeArgument(w, s);
        w.size(charIdx);
        w.text(text);
      },
      readNothing);
}

void RopeBridgeImpl::remove(std::uint64_t start, std::uint64_t end) {
  handler().callSync(QUOR_FN_ROPE_REMOVE, handleAndSizes(*this, start, end), readNothing);
}

std::shared_ptr<RopeBridgeImpl> RopeBridgeImpl::snapshot() const {
  // The snapshot comes back as a handle of its own, wrapped with the same rope type but in a
  // separate object from this one.
  auto type = ropeType();
  return handler().callSync(QUOR_FN_ROPE_SNAPSHOT, handleArg(*this),
                            [&](ReplyReader& r) { return readRope(r, type); });
}

bool RopeBridgeImpl::sameText(const RopeBridgeImpl& other, std::uint64_t spliceStart,
                              std::uint64_t spliceLength, const std::string& spliceText) const {
  return handler().callSync(
      QUOR_FN_ROPE_SAME_TEXT,
      [&](ArgWriter& w, LibraryBufferSink& s) {
        encodeArgument(w, s);
        // Both ropes travel as handles, so neither text is copied into the request. If either
        // handle has been released, the call throws BridgeHandleReleased.
        other.encodeArgument(w, s);
        w.size(spliceStart);
        w.size(spliceLength);
        w.text(spliceText);
      },
      [](ReplyReader& r) { return r.boolean(); });
}

std::shared_ptr<RopeUploadImpl> RopeUpload::newUpload(std::uint64_t total) {
  // Uploads have their own count functions. Wrapping this handle with ropeType() would count and
  // release it through the functions of another type.
  auto type = uploadType();
  return handler().callSync(
      QUOR_FN_ROPE_UPLOAD_NEW, [&](ArgWriter& w, LibraryBufferSink&) { w.size(total); },
      [&](ReplyReader& r) {
        const auto raw = BridgeHandle::read(r);
        return std::make_shared<RopeUploadImpl>(type, raw.address, raw.sizeHint);
      });
}

// The encoder borrows data, and the promise that the piece is copied before push returns depends
// on callAsync running it before returning. No openErrorDecoder is passed here; EditorOpenError
// comes from finish.
async::Future<void> RopeUploadImpl::push(const std::uint8_t* data, std::size_t size) {
  return guarded<void>([&] {
    return handler().callAsync<void>(
        QUOR_FN_ROPE_UPLOAD_PUSH,
        [&](ArgWriter& w, LibraryBufferSink& s) {
          encodeArgument(w, s);
          w.bytes(data, size);
        },
        readNothing);
  });
}

async::Future<std::shared_ptr<RopeBridgeImpl>> RopeUploadImpl::finish() {
  return guarded<std::shared_ptr<RopeBridgeImpl>>([&] {
    // The request carries the upload's handle but the reply carries a rope's, hence ropeType and
    // not uploadType.
    auto type = ropeType();
    return handler().callAsync<std::shared_ptr<RopeBridgeImpl>>(
        QUOR_FN_ROPE_UPLOAD_FINISH, handleArg(*this),
        [type](ReplyReader& r) { return readRope(r, type); }, openErrorDecoder);
  });
}

}  // namespace tw::quor
