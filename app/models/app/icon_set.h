// IconSet and IconSetIcon: a named list of icon addresses for proxy groups, and its document
// reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/app/date_time.h"
#include "record/record.h"

namespace tw {

struct IconSetIcon {
  std::string name;
  std::string url;

  bool operator==(const IconSetIcon&) const = default;

  static constexpr std::string_view recordName = "IconSetIcon";
  template <class Self = IconSetIcon>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("name", &Self::name).required(), field("url", &Self::url).required());
    return table;
  }

  // The name without its extension, "_" shown as blanks.
  std::string label() const;
};

struct IconSet {
  int64_t id = 0;
  std::string name;
  std::string url;  // empty for a set imported from a file
  std::vector<IconSetIcon> icons;
  std::optional<DateTime> lastUpdateTime;
  std::optional<int64_t> order;

  bool operator==(const IconSet&) const = default;

  std::string cover() const { return icons.empty() ? std::string() : icons.front().url; }
  bool isRemote() const { return !url.empty(); }
  std::string updatingKey() const { return "icon_set_" + std::to_string(id); }
};

// The stored form of a set's icons: a JSON array of {"name", "url"}; reading fails as a whole.
Json iconsToJson(const std::vector<IconSetIcon>& icons);
std::vector<IconSetIcon> iconsFromJson(const Json& list);

struct ParsedIconSet {
  std::vector<IconSetIcon> icons;
  std::string name;
};

// An icon-set document is a list of addresses: one larger than this is refused unread, and an
// address longer than an icon's is skipped.
inline constexpr size_t kMaxIconSetBytes = size_t{8} << 20;
inline constexpr size_t kMaxIconUrlLength = 2048;

// Reads an icon-set document. Throws FormatException "Not an icon set" or
// "An icon set without icons"; text that is not JSON fails with the decoder's message.
ParsedIconSet parseIconSet(const std::string& text);

}  // namespace tw
