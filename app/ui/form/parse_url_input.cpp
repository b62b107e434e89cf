/*
 * Turns pasted lines into a list of distinct URLs. A line that is a share link stays one token,
 * and other lines are split at white space, so one line can hold several URLs. Each token is
 * unquoted, put to the accept test, and then checked against earlier tokens and the taken URLs.
 * Rejected tokens become issues, and taken ones are only counted.
 */
#include "ui/form/input_parsing.h"

#include <QString>
#include <QStringList>

#include <array>

namespace tw {
namespace {

bool isShareLink(const std::string& line) {
  static constexpr std::array<std::string_view, 16> kSchemes = {
      "hysteria",  "hysteria2", "hy2",    "hysteria2+realm",
      "hy2+realm", "tuic",      "trojan", "vless",
      "vmess",     "ss",        "ssr",    "socks",
      "socks5",    "socks5h",   "anytls", "mierus"};
  const auto separator = line.find("://");
  if (separator == std::string::npos || separator == 0 || separator + 3 >= line.size())
    return false;
  const std::string scheme =
      QString::fromStdString(line.substr(0, separator)).toLower().toStdString();
  for (auto candidate : kSchemes) {
    if (candidate == scheme) return true;
  }
  return false;
}

std::vector<std::string> splitAtSpace(const std::string& line) {
  // simplified() turns every run of white space into one blank.
  std::vector<std::string> tokens;
  for (const auto& piece :
       QString::fromStdString(line).simplified().split(QChar(' '), Qt::SkipEmptyParts)) {
    tokens.push_back(piece.toStdString());
  }
  return tokens;
}

}  // namespace

ParsedInput<std::string> parseUrlInput(std::string_view text,
                                       const std::set<std::string>& takenUrls,
                                       const AcceptTest& accept) {
  ParsedInput<std::string> result;
  std::set<std::string> seen;
  const auto lines = detail::inputLines(text);
  for (size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    const std::string line = detail::cleanInputLine(lines[index]);
    if (line.empty()) continue;
    // Splitting a share link would break one that contains blanks into useless pieces.
    const std::vector<std::string> tokens =
        isShareLink(line) ? std::vector<std::string>{line} : splitAtSpace(line);
    for (const auto& raw : tokens) {
      const std::string token = detail::unquote(detail::trimmedText(raw));
      if (token.empty()) continue;
      // The test runs before the duplicate check, so a bad token typed twice gives two issues,
      // each with its own line number.
      if (accept && !accept(token)) {
        result.issues.push_back({lineNumber, token, InputIssueKind::invalidUrl});
        continue;
      }
      if (!seen.insert(token).second) continue;
      if (takenUrls.count(token)) {
        ++result.skipped;
        continue;
      }
      result.entries.push_back(token);
    }
  }
  return result;
}

}  // namespace tw
