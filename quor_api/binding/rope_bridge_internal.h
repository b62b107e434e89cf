// Shared pieces of the editor bindings: the handler, handle types and reply readers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge_handler.h"
#include "rope_bridge.h"

namespace tw::quor::rope_detail {

BridgeHandler& handler();  // throws the not-initialised StateError
std::shared_ptr<const HandleType> ropeType();
std::shared_ptr<const HandleType> uploadType();

std::exception_ptr openErrorDecoder(ReplyReader& reader);
std::shared_ptr<RopeBridgeImpl> readRope(ReplyReader& reader,
                                         const std::shared_ptr<const HandleType>& type);
std::vector<std::string> readTextList(ReplyReader& reader);

// Runs a call that may throw before it has a future, as a failed future.
template <class T, class F>
async::Future<T> guarded(F&& f) {
  try {
    return f();
  } catch (...) {
    return async::makeFailedFuture<T>(std::current_exception());
  }
}

inline Encoder handleArg(const BridgeHandle& h) {
  return [&h](ArgWriter& w, LibraryBufferSink& s) { h.encodeArgument(w, s); };
}

}  // namespace tw::quor::rope_detail
