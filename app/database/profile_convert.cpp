/*
 * Converts a stored profile row to the application's record and back, changing units, enum names
 * and JSON texts on the way. Damage in the two JSON columns is absorbed by a fallback value, while
 * an unknown type or extend type stops the conversion. Both directions must agree on units and on
 * what NULL stands for, or a profile would change by being saved and loaded.
 */
#include "database/profile_convert.h"

#include <stdexcept>

#include "database/db_log.h"
#include "enum/profile_enums.h"

namespace tw::db {

namespace {

std::optional<SubscriptionInfo> readInfo(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return decodeOrRestore(
      "subscription info",
      [&]() -> std::optional<SubscriptionInfo> {
        Json j = Json::parse(*text);
        if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
        SubscriptionInfo info;
        auto number = [&](const char* key) -> std::int64_t {
          // A missing or null key counts as 0, but a value of another kind, such as a string,
          // throws and so discards the whole record, not just that number.
          auto it = j.find(key);
          if (it == j.end() || it->is_null()) return 0;
          if (!it->is_number()) throw std::invalid_argument(std::string(key) + " is not a number");
          // A fraction is cut off: 12.9 reads as 12.
          return it->is_number_float() ? static_cast<std::int64_t>(it->get<double>())
                                       : it->get<std::int64_t>();
        };
        info.upload = number("upload");
        info.download = number("download");
        info.total = number("total");
        info.expire = number("expire");
        return info;
      },
      [] { return std::optional<SubscriptionInfo>(); });
}

ProfileOverrides readOverrides(const std::optional<std::string>& text) {
  if (!text) return ProfileOverrides{};
  return decodeOrRestore(
      "profile overrides",
      [&] {
        Json j = Json::parse(*text);
        if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
        return ProfileOverrides::safeFromJson(j);
      },
      [] { return ProfileOverrides{}; });
}

}  // namespace

Profile toProfile(const RawProfile& row) {
  Profile p;
  p.id = row.id;
  auto type = Enum<ProfileType>::fromName(row.type);
  if (!type) throw std::invalid_argument("Unknown profile type: " + row.type);
  p.type = *type;
  p.label = row.label;
  p.currentGroupName = row.currentGroupName;
  p.url = row.url;
  p.ageSecretKey = row.ageSecretKey.value_or("");
  // Seconds in the row become microseconds in the record.
  if (row.lastUpdateDate) p.lastUpdateDate = Timestamp::ofMicros(*row.lastUpdateDate * 1000000);
  // Milliseconds times 1000; toRow divides by the same factor, so anything below a millisecond is
  // lost on saving.
  p.autoUpdateDuration = row.autoUpdateDurationMillis * 1000;
  p.subscriptionInfo = readInfo(row.subscriptionInfo);
  p.autoUpdate = row.autoUpdate;
  for (const auto& [k, v] : row.selectedMap) p.selectedMap.set(k, v);
  p.unfoldSet = TextSet(row.unfoldSet);
  auto extend = Enum<ExtendType>::fromName(row.extendType);
  if (!extend) throw std::invalid_argument("Unknown extend type: " + row.extendType);
  p.extendType = *extend;
  p.scriptId = row.scriptId;
  p.matchTarget = row.matchTarget;
  p.order = row.order;
  p.overrides = readOverrides(row.overrides);
  return p;
}

RawProfile toRow(const Profile& p, std::optional<std::int64_t> order) {
  RawProfile r;
  r.id = p.id;
  r.type = std::string(Enum<ProfileType>::name(p.type));
  r.label = p.label;
  r.currentGroupName = p.currentGroupName;
  r.url = p.url;
  if (!p.ageSecretKey.empty()) r.ageSecretKey = p.ageSecretKey;
  if (p.lastUpdateDate) {
    // Whole seconds: the fraction is dropped, also before the epoch.
    std::int64_t m = p.lastUpdateDate->micros;
    // Rounds down on both sides of zero, where plain division would round a negative value up. For
    // -1500000 it gives -((1500000 + 999999) / 1000000) = -2, not -1.
    r.lastUpdateDate = m >= 0 ? m / 1000000 : -((-m + 999999) / 1000000);
  }
  r.extendType = std::string(Enum<ExtendType>::name(p.extendType));
  r.scriptId = p.scriptId;
  r.matchTarget = p.matchTarget;
  r.autoUpdateDurationMillis = p.autoUpdateDuration / 1000;
  if (p.subscriptionInfo) {
    Json j = Json::object();
    j["upload"] = p.subscriptionInfo->upload;
    j["download"] = p.subscriptionInfo->download;
    j["total"] = p.subscriptionInfo->total;
    j["expire"] = p.subscriptionInfo->expire;
    r.subscriptionInfo = j.dump();
  }
  r.autoUpdate = p.autoUpdate;
  for (const auto& [k, v] : p.selectedMap) r.selectedMap[k] = v;
  r.unfoldSet = p.unfoldSet.items;
  // The argument is tested for presence, not for zero, so an order of 0 does replace the profile's
  // own.
  r.order = order ? order : p.order;
  // readOverrides turns NULL back into the default record, so leaving defaults out loses nothing.
  if (!(p.overrides == ProfileOverrides{})) r.overrides = toJson(p.overrides).dump();
  return r;
}

}  // namespace tw::db
