/*
 * Reads rule-set files in three forms, works out what kind of rules they hold, and converts
 * between plain entries and a compact binary form. readRuleSet tries the compiled form first, then
 * a yaml payload, then plain lines, and classifies the entries of the last two.
 * writeCompiledRuleSet and compiledEntries are two halves of one layout and must be changed
 * together. Read and format failures are thrown as MethodError, while writeFileAtomically reports
 * failure as false.
 */
#include "rule_sets.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config_loader.h"
#include "core_state.h"
#include "private_files.h"
#include "text_util.h"

namespace standin {
namespace {

// Our compiled form: magic, behaviour byte, entry count, then length-prefixed entries.
constexpr char kMagic[] = {'T', 'W', 'R', 'S', 1};

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MethodError("rule_set_invalid", "cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Ten bytes are the full header: 5 of magic, 1 of behaviour and 4 of count. Checking the size here
// is what lets compiledEntries read bytes 5 to 9 without a check of its own.
bool isCompiled(const std::string& bytes) {
  return bytes.size() >= 10 && bytes.compare(0, 5, kMagic, 5) == 0;
}

// Call only after isCompiled has accepted the bytes. The count is stored with the high byte first,
// so 00 00 01 02 means 258 entries.
std::vector<std::string> compiledEntries(const std::string& bytes, std::string& behavior) {
  behavior = bytes[5] == 0 ? "domain" : "ipcidr";
  const std::uint32_t count = (std::uint8_t(bytes[6]) << 24) | (std::uint8_t(bytes[7]) << 16) |
                              (std::uint8_t(bytes[8]) << 8) | std::uint8_t(bytes[9]);
  std::vector<std::string> out;
  std::size_t at = 10;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Both the two length bytes and the entry they announce are checked against the file's end, so
    // a wrong count or length throws instead of reading past the buffer.
    if (at + 2 > bytes.size())
      throw MethodError("rule_set_invalid", "the compiled rule set is truncated");
    const std::size_t length = (std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]);
    at += 2;
    if (at + length > bytes.size())
      throw MethodError("rule_set_invalid", "the compiled rule set is truncated");
    out.push_back(bytes.substr(at, length));
    at += length;
  }
  return out;
}

bool isCidr(const std::string& text) {
  const auto slash = text.find('/');
  const std::string address = text.substr(0, slash);
  unsigned char bytes[16];
  const bool v6 = address.find(':') != std::string::npos;
  if (::inet_pton(v6 ? AF_INET6 : AF_INET, address.c_str(), bytes) != 1) return false;
  if (slash == std::string::npos) return true;
  const std::string prefix = text.substr(slash + 1);
  // At most three digits are let through, so stoi can neither throw nor overflow.
  if (prefix.empty() || prefix.size() > 3 ||
      prefix.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return std::stoi(prefix) <= (v6 ? 128 : 32);
}

// One leading "+.", "*." or "." is dropped before the check, so "+.example.com" is judged as
// "example.com" and a lone "+." is refused as empty.
bool isDomainPattern(const std::string& text) {
  std::string rest = text;
  if (rest.rfind("+.", 0) == 0 || rest.rfind("*.", 0) == 0)
    rest = rest.substr(2);
  else if (rest.rfind(".", 0) == 0)
    rest = rest.substr(1);
  if (rest.empty() || rest.size() > 253) return false;
  return rest.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._*") ==
         std::string::npos;
}

}  // namespace

RuleSet readRuleSet(const std::string& path) {
  const std::string bytes = readBytes(path);
  RuleSet set;
  if (isCompiled(bytes)) {
    set.format = "mrs";
    set.entries = compiledEntries(bytes, set.behavior);
    if (set.entries.empty()) throw MethodError("rule_set_empty", path + " holds no rules");
    return set;
  }
  bool yaml = false;
  try {
    const Json doc = parseConfigText(bytes, path);
    // A document that parses but has no payload list is not an error; its lines are then read as
    // plain text.
    if (const auto payload = doc.find("payload"); payload != doc.end() && payload->is_array()) {
      yaml = true;
      for (const auto& entry : *payload)
        if (entry.is_string())
          set.entries.push_back(trimAscii(entry.get<std::string>()));
        else
          throw MethodError("rule_set_invalid", "a payload entry of " + path + " is not a text");
    }
  } catch (const ConfigError&) {
    // Text that does not parse as configuration is taken as a plain list, one entry per line.
    yaml = false;
  }
  set.format = yaml ? "yaml" : "text";
  if (!yaml)
    for (const auto& line : splitText(bytes, "\r\n")) {
      const std::string entry = trimAscii(line);
      if (!entry.empty() && entry[0] != '#') set.entries.push_back(entry);
    }
  if (set.entries.empty()) throw MethodError("rule_set_empty", path + " holds no rules");
  int domains = 0, cidrs = 0, classical = 0;
  for (const auto& entry : set.entries) {
    if (entry.find(',') != std::string::npos)
      ++classical;
    else if (isCidr(entry))
      ++cidrs;
    else if (isDomainPattern(entry))
      ++domains;
    else
      throw MethodError("rule_set_invalid",
                        "\"" + entry + "\" is neither a domain, an address range nor a rule");
  }
  // Three domains and one range are refused as mixed, while three domains and one comma rule make
  // the whole set classical.
  const int kinds = (domains > 0) + (cidrs > 0) + (classical > 0);
  if (kinds > 1 && classical == 0)
    throw MethodError("rule_set_mixed", path + " mixes domains and address ranges");
  set.behavior = classical > 0 ? "classical" : cidrs > 0 ? "ipcidr" : "domain";
  return set;
}

// The set must be "domain" or "ipcidr": the behaviour byte knows just these two, and everything
// but "domain" is written as 1.
void writeCompiledRuleSet(const std::string& path, const RuleSet& set) {
  std::string bytes(kMagic, 5);
  bytes += static_cast<char>(set.behavior == "domain" ? 0 : 1);
  const auto count = static_cast<std::uint32_t>(set.entries.size());
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((count >> shift) & 0xff);
  for (const auto& entry : set.entries) {
    // The length has two bytes, so it is capped at 65535. The same capped value limits the bytes
    // appended, which keeps the reader aligned with the next entry.
    const std::size_t length = std::min<std::size_t>(entry.size(), 0xffff);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xff);
    bytes.append(entry, 0, length);
  }
  if (!writeFileAtomically(path, bytes))
    throw MethodError("rule_set_invalid", "cannot write " + path);
}

std::string dumpCompiledRuleSet(const std::string& path) {
  const std::string bytes = readBytes(path);
  if (!isCompiled(bytes))
    throw MethodError("rule_set_invalid", path + " is not a compiled rule set");
  std::string behavior;
  std::string text;
  for (const auto& entry : compiledEntries(bytes, behavior)) text += entry + "\n";
  return text;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  // Provider files carry proxy passwords: new ones are owner-only in owner-only folders.
  try {
    // An exception is turned into false, so each caller can report the failure in its own way.
    replaceFileAtomically(path, bytes);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace standin
