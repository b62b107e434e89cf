/*
 * Grows a call's encoded arguments in a library-owned buffer and hands that buffer to a
 * dispatcher, then turns the outcome byte of a reply into a return or an exception. Until
 * release() the sink owns the buffer and the undo list, so an encoder that throws costs neither
 * memory nor handle counts. After release() both belong to the call.
 */
#include "bridge_handler.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <new>

#include "port_registry.h"

namespace tw::quor {

LibraryBufferSink::LibraryBufferSink(const LibraryEntryPoints& entry) : entry_(entry) {}

LibraryBufferSink::~LibraryBufferSink() {
  if (ptr_) entry_.freeByteBuffer(ptr_, capacity_);
  for (auto& undo : undo_) undo();
}

// Capacity at least doubles, starts at 64 and stops at 0x7fffffff, the largest length an int32
// holds. Appending 10 bytes to an empty sink allocates 64; 60 more need 70, so it grows to 128.
void LibraryBufferSink::append(const void* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t needed = static_cast<std::size_t>(length_) + size;
  if (needed > 0x7fffffffu) throw std::length_error("bridge message longer than 2 GiB");
  if (!ptr_ || needed > static_cast<std::size_t>(capacity_)) {
    std::size_t grown = std::max<std::size_t>(needed, static_cast<std::size_t>(capacity_) * 2);
    grown = std::max<std::size_t>(grown, 64);
    grown = std::min<std::size_t>(grown, 0x7fffffffu);
    std::uint8_t* next =
        ptr_ ? entry_.growByteBuffer(ptr_, capacity_, static_cast<std::int32_t>(grown))
             : entry_.newByteBuffer(static_cast<std::int32_t>(grown));
    if (!next) throw std::bad_alloc();
    ptr_ = next;
    capacity_ = static_cast<std::int32_t>(grown);
  }
  std::memcpy(ptr_ + length_, data, size);
  length_ = static_cast<std::int32_t>(needed);
}

// A call without arguments still passes a real pointer: capacity 1, length 0. Clearing ptr_ and
// undo_ leaves the destructor nothing to free or undo.
LibraryBufferSink::Buffer LibraryBufferSink::release() {
  if (!ptr_) {
    ptr_ = entry_.newByteBuffer(1);
    capacity_ = 1;
  }
  Buffer out{ptr_, capacity_, length_};
  ptr_ = nullptr;
  undo_.clear();
  return out;
}

std::exception_ptr textErrorDecoder(ReplyReader& reader) {
  return std::make_exception_ptr(BridgeTextError(reader.text()));
}

namespace detail {

void checkOutcome(ReplyReader& reader, const std::uint8_t* data, std::size_t size,
                  const ErrorDecoder& error) {
  const std::uint8_t outcome = reader.u8();
  switch (outcome) {
    case 0:
      return;
    case 1: {
      // The decoder starts just after the outcome byte. Without one, the whole reply is shown in
      // hex, outcome byte included: 01 ff gives "01ff".
      if (error) std::rethrow_exception(error(reader));
      std::string hex;
      for (std::size_t i = 0; i < size; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", data[i]);
        hex += byte;
      }
      throw std::runtime_error("the library sent an error this function cannot decode: " + hex);
    }
    case 2:
      throw std::runtime_error("the library ended a call that is not a stream");
    case 3:
      throw BridgePanic(reader.text());
    default:
      throw std::runtime_error("unrecognised reply outcome " + std::to_string(outcome));
  }
}

}  // namespace detail

// A throw here skips release(), so the caller's sink still frees the buffer and runs the undo
// list.
LibraryBufferSink::Buffer BridgeHandler::encodeSync(const Encoder& encode,
                                                    LibraryBufferSink& sink) {
  try {
    ArgWriter writer(sink);
    if (encode) encode(writer, sink);
  } catch (const BridgeError&) {
    throw;
  } catch (const BridgePanic&) {
    throw;
  } catch (const BridgeHandleReleased&) {
    throw;
  } catch (const std::exception& e) {
    throw BridgePanic(std::string("EXECUTE_SYNC_ABORT ") + e.what());
  }
  return sink.release();
}

void BridgeHandler::dispatchAsync(std::int32_t id, const Encoder& encode,
                                  std::function<void(std::vector<std::uint8_t>)> onReply) {
  LibraryBufferSink sink(entry());
  ArgWriter writer(sink);
  if (encode) encode(writer, sink);
  // Opened only after encoding succeeded, so an encoder that throws leaves no single-use port
  // waiting for a reply.
  const std::int64_t port = PortRegistry::instance().open(std::move(onReply), true);
  const auto buffer = sink.release();
  entry().dispatchAsync(id, port, buffer.ptr, buffer.capacity, buffer.length);
}

}  // namespace tw::quor
