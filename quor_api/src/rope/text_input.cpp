/*
 * Checks and normalises outside text before a tree is built from it. ropeFromFile reads the whole
 * file into memory and hands it to ropeFromBytes, which validates all of the input first, so a
 * failure yields an OpenError and no partial Rope.
 */
#include "text_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "quor_api/wire_codec.h"

namespace quor::rope {

std::variant<Rope, OpenError> ropeFromBytes(std::string_view bytes, std::size_t maxLeaf) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = wire::detail::utf8SequenceLength(bytes, i);
    if (n == 0)
      return OpenError{OpenErrorKind::notUtf8, "The text is not valid UTF-8 (bad byte at offset " +
                                                   std::to_string(i) + ")"};
    i += n;
  }
  // Text without "\r\n" is built straight from the input, sparing the copy below.
  if (bytes.find("\r\n") == std::string_view::npos) return Rope::fromText(bytes, maxLeaf);
  std::string text;
  text.reserve(bytes.size());
  // Only a "\r" directly before "\n" is dropped: "a\r\nb\rc" becomes "a\nb\rc".
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return Rope::fromText(text, maxLeaf);
}

std::variant<Rope, OpenError> ropeFromFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Saved at once, since building the messages may overwrite errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      return OpenError{OpenErrorKind::notFound, "No such file: " + path};
    return OpenError{OpenErrorKind::unreadable,
                     "Cannot read " + path + ": " + std::strerror(error)};
  }
  if (S_ISDIR(info.st_mode))
    return OpenError{OpenErrorKind::unreadable, "Cannot read " + path + ": it is a directory"};
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return OpenError{OpenErrorKind::unreadable,
                     "Cannot open " + path + ": " + std::strerror(errno)};
  std::string bytes;
  // The size is only a hint for the reserve; reading goes on to the end of the stream.
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return OpenError{OpenErrorKind::unreadable, "Reading " + path + " failed"};
  return ropeFromBytes(bytes);
}

}  // namespace quor::rope
