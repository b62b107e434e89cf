// DiagnosticSanitizer: removes secrets, links, addresses and numbers from diagnostic text.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tw::gateway {

inline constexpr char kRedacted[] = "[REDACTED]";

class DiagnosticSanitizer {
 public:
  // Known secrets: duplicates removed, trimmed, those under 6 characters dropped, longest first.
  explicit DiagnosticSanitizer(const std::vector<std::string>& secrets);
  ~DiagnosticSanitizer();
  DiagnosticSanitizer(DiagnosticSanitizer&&) noexcept;

  std::string sanitize(const std::string& text) const;
  // The proxy core's per-connection chatter.
  static bool isConnectionLine(const std::string& line);

  const std::vector<QString>& secrets() const { return secrets_; }

 private:
  struct Patterns;
  QString maskUrl(const QString& url) const;
  std::vector<QString> secrets_;
  std::unique_ptr<Patterns> patterns_;
};

}  // namespace tw::gateway
