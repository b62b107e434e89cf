// SharedText: bytes passed between the steps of a long job (a profile download, its check, its
// store) by reference count, so handing them on never copies megabytes on the UI thread.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace tw {

class SharedText {
 public:
  SharedText() : text_(std::make_shared<const std::string>()) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  const std::string& str() const { return *text_; }
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  bool operator==(const SharedText& other) const { return str() == other.str(); }

 private:
  std::shared_ptr<const std::string> text_;
};

}  // namespace tw
