// Bridge functions of the editor area: ropes, uploads, folds, brackets, guides and words.

#include <stdexcept>

#include "../bridge/registry.h"
#include "editor_text.h"
#include "quor_api/rope.h"
#include "rope_handles.h"
#include "text_input.h"

namespace quor::rope {
namespace {

using bridge::AsyncHandler;
using bridge::AsyncJob;
using bridge::Bytes;
using bridge::FunctionRegistrar;
using bridge::Ref;
using bridge::SyncHandler;

// A handle argument carries one count that the call now owns.
template <class T>
Ref<T> take(wire::Reader& in) {
  // The count is adopted, not added to, so the returned Ref gives it back when it ends. The
  // address is looked up in the registry before use; an unknown one throws.
  return Ref<T>::adopt(bridge::HandleRegistry<T>::instance().checked(in.u64()));
}

// Leaves 256 bytes of headroom and caps the sum so that it fits the signed 32-bit field: 1000
// bytes give 1256, 3 GiB give 2147483647.
std::int32_t sizeHint(std::uint64_t bytes) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(bytes + 256, 0x7fffffff));
}

// The length is read first because the rope is moved into the object on the next line. No Ref is
// made here: the address in the reply is the handle, and a later take or decrement gives its count
// back.
Bytes ropeReply(Rope rope) {
  const std::uint64_t bytes = rope.lenBytes();
  auto* object = new RopeObject(std::move(rope));
  return bridge::successReply([&](wire::Writer& w) {
    w.u64(reinterpret_cast<std::uintptr_t>(object));
    w.i32(sizeHint(bytes));
  });
}

// Built by hand because the outcome is Error, followed by the kind as a number and then the
// message. The kind travels as its enum value, so notUtf8 is sent as 1 and renumbering
// OpenErrorKind changes the wire format.
Bytes openErrorReply(const OpenError& error) {
  wire::VectorSink sink;
  wire::Writer w(sink);
  w.outcome(wire::Outcome::Error);
  w.i32(static_cast<std::int32_t>(error.kind));
  w.text(error.message);
  return std::move(sink.bytes);
}

// Folds both alternatives into one reply: get_if yields null when the variant holds a Rope, and
// only then is the rope moved out.
Bytes openReply(std::variant<Rope, OpenError> result) {
  if (auto* error = std::get_if<OpenError>(&result)) return openErrorReply(*error);
  return ropeReply(std::move(std::get<Rope>(result)));
}

Bytes sizeReply(std::uint64_t value) {
  return bridge::successReply([&](wire::Writer& w) { w.size(value); });
}

Bytes textReply(const std::string& value) {
  return bridge::successReply([&](wire::Writer& w) { w.text(value); });
}

Bytes textListReply(const std::vector<std::string>& values) {
  return bridge::successReply([&](wire::Writer& w) {
    w.count(values.size());
    for (const auto& v : values) w.text(v);
  });
}

// Reads from a snapshot: a sync call on the caller's thread.
template <class F>
SyncHandler reading(F body) {
  // The handle must be the first argument in the message; body then reads the rest from the same
  // reader. The temporary Ref ends with the snapshot line, so the handle's count is already
  // returned when body runs. That is fine because the snapshot shares the tree and needs neither
  // the object nor its lock.
  return SyncHandler([body](wire::Reader& in) -> Bytes {
    const Rope rope = take<RopeObject>(in)->snapshot();
    return body(rope, in);
  });
}

// ---- ropes ----

const FunctionRegistrar create(QUOR_FN_ROPE_CREATE, SyncHandler([](wire::Reader& in) {
                                 // This path does not go through ropeFromBytes, so the "\r\n"
                                 // folding that fromUtf8 and openFile get does not happen here.
                                 return ropeReply(Rope::fromText(in.text()));
                               }));

const FunctionRegistrar fromUtf8(QUOR_FN_ROPE_FROM_UTF8,
                                 AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                   // The argument is decoded outside the job, so the job never
                                   // touches the reader. The UTF-8 check and the building of the
                                   // tree, both linear in the size, run inside the job.
                                   return [bytes = in.bytes()] {
                                     return openReply(ropeFromBytes(std::string_view(
                                         reinterpret_cast<const char*>(bytes.data()),
                                         bytes.size())));
                                   };
                                 }));

const FunctionRegistrar openFile(QUOR_FN_ROPE_OPEN_FILE,
                                 AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                   return
                                       [path = in.text()] { return openReply(ropeFromFile(path)); };
                                 }));

const FunctionRegistrar getText(QUOR_FN_ROPE_GET_TEXT, reading([](const Rope& r, wire::Reader&) {
                                  return textReply(r.text());
                                }));

const FunctionRegistrar utf8Bytes(
    QUOR_FN_ROPE_UTF8_BYTES, AsyncHandler([](wire::Reader& in) -> AsyncJob {
      // The snapshot is taken while the call is decoded, so edits made before the job runs do not
      // show in the bytes it returns.
      return [rope = take<RopeObject>(in)->snapshot()] {
        std::vector<std::uint8_t> out;
        out.reserve(rope.lenBytes());
        // Returning true asks for the next chunk; false would end the walk early and cut the text
        // short. The reserve above covers the whole length, so the appends do not reallocate.
        rope.forEachChunk(0, rope.lenBytes(), [&](std::string_view chunk) {
          out.insert(out.end(), chunk.begin(), chunk.end());
          return true;
        });
        return bridge::successReply([&](wire::Writer& w) { w.bytes(out); });
      };
    }));

const FunctionRegistrar lenChars(QUOR_FN_ROPE_LEN_CHARS, reading([](const Rope& r, wire::Reader&) {
                                   return sizeReply(r.lenChars());
                                 }));

const FunctionRegistrar lenLines(QUOR_FN_ROPE_LEN_LINES, reading([](const Rope& r, wire::Reader&) {
                                   return sizeReply(r.lenLines());
                                 }));

const FunctionRegistrar line(QUOR_FN_ROPE_LINE, reading([](const Rope& r, wire::Reader& in) {
                               // in.size() decodes the next size argument from the message; it is
                               // not the length of the reader. Each call moves on to the following
                               // argument.
                               return textReply(r.line(in.size()));
                             }));

const FunctionRegistrar lineToChar(QUOR_FN_ROPE_LINE_TO_CHAR,
                                   reading([](const Rope& r, wire::Reader& in) {
                                     return sizeReply(r.lineToChar(in.size()));
                                   }));

const FunctionRegistrar charToLine(QUOR_FN_ROPE_CHAR_TO_LINE,
                                   reading([](const Rope& r, wire::Reader& in) {
                                     return sizeReply(r.charToLine(in.size()));
                                   }));

const FunctionRegistrar slice(QUOR_FN_ROPE_SLICE, reading([](const Rope& r, wire::Reader& in) {
                                // The two reads stand in separate statements because C++ does not
                                // fix the order in which function arguments are evaluated; written
                                // inside the call, start and end could come out swapped.
                                const std::uint64_t start = in.size();
                                const std::uint64_t end = in.size();
                                return textReply(r.slice(start, end));
                              }));

const FunctionRegistrar linesRange(QUOR_FN_ROPE_CACHED_LINES_RANGE,
                                   reading([](const Rope& r, wire::Reader& in) {
                                     const std::uint64_t start = in.size();
                                     const std::uint64_t end = in.size();
                                     return textListReply(r.lines(start, end));
                                   }));

const FunctionRegistrar insert(QUOR_FN_ROPE_INSERT, SyncHandler([](wire::Reader& in) {
                                 // The edit must reach the shared object, so this works through
                                 // the Ref and not on a snapshot. The arguments are decoded before
                                 // with() takes the lock, which is then held for the edit alone.
                                 const auto object = take<RopeObject>(in);
                                 const std::uint64_t at = in.size();
                                 const std::string text = in.text();
                                 object->with([&](Rope& r) { r.insert(at, text); });
                                 return bridge::successReply();
                               }));

const FunctionRegistrar remove(QUOR_FN_ROPE_REMOVE, SyncHandler([](wire::Reader& in) {
                                 const auto object = take<RopeObject>(in);
                                 const std::uint64_t start = in.size();
                                 const std::uint64_t end = in.size();
                                 // The range is half open and counted in scalars: start 2 and end
                                 // 5 remove three of them.
                                 object->with([&](Rope& r) { r.remove(start, end); });
                                 return bridge::successReply();
                               }));

// The copy gets a RopeObject and mutex of its own while sharing the tree, so later edits through
// either handle stay invisible to the other.
const FunctionRegistrar snapshot(QUOR_FN_ROPE_SNAPSHOT, reading([](const Rope& r, wire::Reader&) {
                                   return ropeReply(r);
                                 }));

const FunctionRegistrar sameText(QUOR_FN_ROPE_SAME_TEXT,
                                 reading([](const Rope& r, wire::Reader& in) {
                                   // The second handle also uses up one count, even if it names
                                   // the same object as the first. The two snapshots are taken one
                                   // after the other and the locks are never held together, so
                                   // comparing an object with itself does not deadlock.
                                   const Rope other = take<RopeObject>(in)->snapshot();
                                   const std::uint64_t start = in.size();
                                   const std::uint64_t length = in.size();
                                   const std::string splice = in.text();
                                   // Asks whether this text would equal the other after the
                                   // splice: "hello" with start 1, length 3 and splice "ipp" reads
                                   // "hippo", so it matches a rope holding "hippo".
                                   const bool same = r.sameText(other, start, length, splice);
                                   return bridge::successReply(
                                       [&](wire::Writer& w) { w.boolean(same); });
                                 }));

// ---- uploads ----

const FunctionRegistrar uploadNew(QUOR_FN_ROPE_UPLOAD_NEW, SyncHandler([](wire::Reader& in) {
                                    // The argument is the byte count the caller promises to push;
                                    // uploadFinish compares the received bytes with it.
                                    auto* upload = new UploadObject(in.size());
                                    return bridge::successReply([&](wire::Writer& w) {
                                      w.u64(reinterpret_cast<std::uintptr_t>(upload));
                                      w.i32(sizeHint(upload->total()));
                                    });
                                  }));

const FunctionRegistrar uploadPush(QUOR_FN_ROPE_UPLOAD_PUSH,
                                   AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                     // The handle precedes the chunk in the message, so it is
                                     // taken first. The job owns the Ref, which keeps the upload
                                     // alive until the bytes are in. Chunks land in the order the
                                     // jobs run, since push only appends and the message carries
                                     // no offset.
                                     auto upload = take<UploadObject>(in);
                                     return [upload = std::move(upload), chunk = in.bytes()] {
                                       upload->push(chunk.data(), chunk.size());
                                       return bridge::successReply();
                                     };
                                   }));

const FunctionRegistrar uploadFinish(
    QUOR_FN_ROPE_UPLOAD_FINISH, AsyncHandler([](wire::Reader& in) -> AsyncJob {
      return [upload = take<UploadObject>(in)] {
        // take empties the upload, so a second finish finds no bytes and fails the check below
        // unless the promised total was 0.
        const std::string bytes = upload->take();
        // Both too few and too many bytes are refused: 900 received of a promised 1000 reply with
        // an unreadable error and no rope is built.
        if (bytes.size() != upload->total())
          return openErrorReply(
              {OpenErrorKind::unreadable, "The upload received " + std::to_string(bytes.size()) +
                                              " of " + std::to_string(upload->total()) + " bytes"});
        return openReply(ropeFromBytes(bytes));
      };
    }));

// ---- editor computations ----

std::uint32_t tabSize(wire::Reader& in) {
  // Clamping happens on the 64-bit value, before narrowing, so a huge number cannot wrap to a
  // small one: 2^32 + 4 gives 64, not 4. Zero becomes 1.
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(in.size(), 1, 64));
}

const FunctionRegistrar folds(QUOR_FN_FOLDS_COMPUTE_ALL,
                              AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                // The rope is taken in its own statement so that the handle is
                                // read before the tab size, as they lie in the message.
                                Rope rope = take<RopeObject>(in)->snapshot();
                                return [rope = std::move(rope), tab = tabSize(in)] {
                                  const auto ranges = computeFolds(rope, tab);
                                  return bridge::successReply([&](wire::Writer& w) {
                                    w.count(ranges.size());
                                    for (const auto& f : ranges) {
                                      w.i32(f.startLine);
                                      w.i32(f.endLine);
                                    }
                                  });
                                };
                              }));

const FunctionRegistrar bracket(QUOR_FN_FOLDS_MATCHING_BRACKET,
                                reading([](const Rope& r, wire::Reader& in) {
                                  // A bracket without a partner is a successful reply holding an
                                  // empty optional, not an error.
                                  const auto partner = matchingBracket(r, in.size());
                                  return bridge::successReply([&](wire::Writer& w) {
                                    w.optional(partner, [&](std::uint64_t v) { w.size(v); });
                                  });
                                }));

const FunctionRegistrar guides(QUOR_FN_GUIDES_VIEWPORT,
                               reading([](const Rope& r, wire::Reader& in) {
                                 const std::uint64_t first = in.size();
                                 const std::uint64_t last = in.size();
                                 // The tab size is the last argument of the message. It may be
                                 // read inside the call because it is the only read there; first
                                 // and last are already decoded.
                                 const auto blocks = computeGuides(r, first, last, tabSize(in));
                                 return bridge::successReply([&](wire::Writer& w) {
                                   w.count(blocks.size());
                                   for (const auto& g : blocks) {
                                     w.i32(g.startLine);
                                     w.i32(g.endLine);
                                     w.i32(g.indentLevel);
                                     w.i32(g.leadingColumns);
                                   }
                                 });
                               }));

const FunctionRegistrar words(QUOR_FN_WORDS_EXTRACT, AsyncHandler([](wire::Reader& in) -> AsyncJob {
                                return [rope = take<RopeObject>(in)->snapshot()] {
                                  return textListReply(extractWords(rope));
                                };
                              }));

// Shared by the exported counting functions below. They return nothing and are called through a C
// interface, so an exception from the lookup must end here and not cross into the caller.
template <class T>
void changeCount(const void* handle, bool up) {
  try {
    T* object =
        bridge::HandleRegistry<T>::instance().checked(reinterpret_cast<std::uintptr_t>(handle));
    up ? object->retain() : object->release();
  } catch (const std::exception&) {
    // An unknown address: nothing to count.
  }
}

}  // namespace
}  // namespace quor::rope

extern "C" {

// Every bridge call that takes a handle uses up one count, so a caller that wants to keep its
// handle adds one here first.
void nbgen_quor_api_increment_strong_count_RopeBridge(const void* handle) {
  quor::rope::changeCount<quor::rope::RopeObject>(handle, true);
}
void nbgen_quor_api_decrement_strong_count_RopeBridge(const void* handle) {
  quor::rope::changeCount<quor::rope::RopeObject>(handle, false);
}
// Uploads have a registry of their own, so a handle must go to the pair of functions for its type.
void nbgen_quor_api_increment_strong_count_RopeUpload(const void* handle) {
  quor::rope::changeCount<quor::rope::UploadObject>(handle, true);
}
void nbgen_quor_api_decrement_strong_count_RopeUpload(const void* handle) {
  quor::rope::changeCount<quor::rope::UploadObject>(handle, false);
}

}  // extern "C"
