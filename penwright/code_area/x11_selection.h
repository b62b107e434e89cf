// The X11 clipboard read over a connection of its own, so a worker waits for the owner and
// stops at a limit instead of the GUI thread holding whatever the owner sends.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace tw::penwright {

struct SelectionBytes {
  enum class Status {
    ok,        // bytes holds the text as UTF-8
    empty,     // no owner, or no text
    tooLarge,  // the owner sent (or announced) more than the limit, or was still sending at the
               // deadline; bytes is empty
    failed,    // no display, or the owner stopped answering
  };
  Status status = Status::failed;
  std::string bytes;
};

// The CLIPBOARD selection as UTF8_STRING from the display named (null: $DISPLAY), in one
// property or in increments. At most `limit` bytes are held; `idle` is how long the owner may
// take for each answer and `total` for all of them, so a trickling owner never keeps the worker
// (and a quit waiting for it) long.
SelectionBytes readClipboardUtf8(const char* display, std::size_t limit,
                                 std::chrono::milliseconds idle = std::chrono::seconds(2),
                                 std::chrono::milliseconds total = std::chrono::seconds(4));

}  // namespace tw::penwright
