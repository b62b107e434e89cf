// The X11 clipboard read over a connection of its own, so a worker waits for the owner and
// stops at a limit instead of the GUI thread holding whatever the owner sends.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace tw::penwright {

struct SelectionBytes {
  enum class Status {
    ok,        // bytes holds the text, as UTF-8 or (latin1) as Latin-1
    empty,     // no owner, or no text in any form asked for
    tooLarge,  // the owner sent (or announced) more than the limit, or was still sending at the
               // deadline; bytes is empty
    failed,    // no display, or the owner stopped answering
  };
  Status status = Status::failed;
  std::string bytes;
  bool latin1 = false;  // the owner gave only STRING
};

// The CLIPBOARD selection's text from the display named (null: $DISPLAY), in one property or in
// increments: as UTF8_STRING, or when the owner refuses that, as "text/plain;charset=utf-8",
// STRING or "text/plain", each under the same limits, so no form of the text is read elsewhere. At
// most `limit` bytes are held; `idle` is how long the owner may take for each answer and `total`
// for all of them, so a trickling owner never keeps the worker (and a quit waiting for it) long.
SelectionBytes readClipboardText(const char* display, std::size_t limit,
                                 std::chrono::milliseconds idle = std::chrono::seconds(2),
                                 std::chrono::milliseconds total = std::chrono::seconds(4));

}  // namespace tw::penwright
