/*
 * Maps function numbers to their handlers in one process-wide table and builds the short replies
 * made of an outcome byte, with or without text. Registration and lookup take the same lock.
 * Entries are never removed or replaced, so the pointer a lookup returns stays valid after the
 * lock is released.
 */
#include "registry.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace quor::bridge {
namespace {

struct Table {
  std::mutex mutex;
  std::map<std::int32_t, FunctionEntry> entries;
};

// Built on the first call, so static registrars in other source files can use it whatever order
// they are initialised in.
Table& table() {
  static Table instance;
  return instance;
}

void add(std::int32_t id, FunctionEntry entry) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  // emplace leaves an existing entry alone: on a duplicate number the first handler stays.
  if (!t.entries.emplace(id, std::move(entry)).second)
    throw std::logic_error("bridge function " + std::to_string(id) + " registered twice");
}

Bytes textReply(wire::Outcome outcome, std::string_view text) {
  wire::VectorSink sink;
  wire::Writer writer(sink);
  writer.outcome(outcome);
  writer.text(text);
  return std::move(sink.bytes);
}

}  // namespace

void registerSync(std::int32_t id, SyncHandler handler) {
  add(id, FunctionEntry{std::move(handler), {}});
}

void registerAsync(std::int32_t id, AsyncHandler handler) {
  add(id, FunctionEntry{{}, std::move(handler)});
}

const FunctionEntry* findFunction(std::int32_t id) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  const auto it = t.entries.find(id);
  return it == t.entries.end() ? nullptr : &it->second;
}

Bytes successReply() { return Bytes{static_cast<std::uint8_t>(wire::Outcome::Success)}; }

Bytes errorReply(std::string_view text) { return textReply(wire::Outcome::Error, text); }

Bytes panicReply(std::string_view text) { return textReply(wire::Outcome::Panic, text); }

Bytes endOfStreamReply() { return Bytes{static_cast<std::uint8_t>(wire::Outcome::EndOfStream)}; }

}  // namespace quor::bridge
