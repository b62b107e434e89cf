// A file the user chose, read without trusting what it is: its size and kind are looked at before
// any byte is read, so a huge file is never read whole and a FIFO or a device never blocks.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace tw {

enum class ChosenFileFault {
  missing,     // gone, or a path through something that is not a folder
  notRegular,  // a folder, a device, a FIFO, a socket
  unreadable,  // no permission, or the read itself failed
  tooLarge,    // over the cap, by its size or by what the read found
};

// The whole file, or why not. Blocking: run it on a worker. A file that grows past `maxBytes`
// while it is read is still refused, and no more than `maxBytes + 1` bytes are ever held.
std::variant<std::string, ChosenFileFault> readChosenFile(const std::string& path,
                                                          std::size_t maxBytes);

}  // namespace tw
