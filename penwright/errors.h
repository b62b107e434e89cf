// The failures of building and opening documents, as the editor page and its callers see them.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace tw::penwright {

// The bytes are not a text the editor can hold (not UTF-8).
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

// The file does not exist. Its own message is empty; the system's message and code ride along.
class PathNotFoundError : public std::runtime_error {
 public:
  PathNotFoundError(QString path, std::string osMessage)
      : std::runtime_error(""), path(std::move(path)), osMessage(std::move(osMessage)) {}
  QString path;
  std::string osMessage;
  int osErrorCode = -1;
};

// Any other read failure of the file.
class FileSystemError : public std::runtime_error {
 public:
  FileSystemError(const std::string& message, QString path)
      : std::runtime_error(message), path(std::move(path)) {}
  QString path;
};

}  // namespace tw::penwright
