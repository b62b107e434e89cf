/*
 * Creates profiles, derives the names shown and exported for them, and finds or relabels them
 * within a list. The names build on each other: exportFileName() uses realLabel(), which falls
 * back to defaultLabel().
 */
#include "models/app/profile.h"

#include "base/snowflake.h"
#include "base/text_ext.h"
#include "base/unique_label.h"
#include "base/web_uri.h"
#include "models/app/text_util.h"

namespace tw {

TW_RECORD_CODEC(Profile);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Profile);

Profile Profile::normal(std::string label, std::string url, std::string ageSecretKey) {
  Profile p;
  p.id = snowflake().id();
  // Must read `url` before it is moved from below.
  p.type = url.empty() ? ProfileType::file : ProfileType::url;
  p.label = std::move(label);
  p.url = std::move(url);
  p.ageSecretKey = std::move(ageSecretKey);
  // The field counts microseconds: 24 hours are 86,400,000,000.
  p.autoUpdateDuration = std::chrono::microseconds(std::chrono::hours(24)).count();
  return p;
}

std::string Profile::defaultLabel() const {
  if (auto uri = webUri(url)) return uri->host().toStdString();
  return std::to_string(id);
}

std::string Profile::realLabel() const {
  std::string l = trimmed(label);
  if (!l.empty()) return l;
  return trimmed(defaultLabel());
}

std::string Profile::exportFileName() const {
  const std::string l = realLabel();
  // The lower-case copy serves only the test: "Home.YAML" is returned as it is, "Home" becomes
  // "Home.yaml".
  const std::string lower = toLowerAscii(l);
  if (endsWith(lower, ".yaml") || endsWith(lower, ".yml")) return l;
  return l + ".yaml";
}

// The result points into `profiles` and is valid only while that vector is unchanged.
const Profile* getProfile(const std::vector<Profile>& profiles, std::optional<int64_t> id) {
  if (!id) return nullptr;
  for (const auto& p : profiles)
    if (p.id == *id) return &p;
  return nullptr;
}

Profile optimizeLabel(const std::vector<Profile>& profiles, const Profile& profile) {
  Profile out = profile;
  out.label =
      uniqueLabelFor(profile.label, profile.defaultLabel(), [&](const std::string& candidate) {
        // Skipping the profile's own id lets an already stored profile keep its label.
        for (const auto& p : profiles)
          if (p.id != profile.id && p.label == candidate) return true;
        return false;
      });
  return out;
}

}  // namespace tw
