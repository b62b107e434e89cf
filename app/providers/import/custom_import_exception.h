// CustomImportException: why a configuration document cannot be imported into a custom profile.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

enum class CustomImportIssue { unreadable, ruleType, entry };

// "CustomImportIssue." + the value's name.
std::string customImportIssueText(CustomImportIssue issue);
const char* customImportIssueName(CustomImportIssue issue);

class CustomImportException : public std::runtime_error {
 public:
  CustomImportException(CustomImportIssue issue, std::string name = {}, std::string detail = {});
  CustomImportIssue issue() const { return issue_; }
  const std::string& name() const { return name_; }
  const std::string& detail() const { return detail_; }
  // "CustomImportException(issue, name, detail)"; what() returns the same.
  std::string toString() const { return what(); }

 private:
  CustomImportIssue issue_;
  std::string name_;
  std::string detail_;
};

}  // namespace tw
