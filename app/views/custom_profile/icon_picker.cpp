/*
 * Prepares what an icon picker lists: the sources to browse, the one to open first, the
 * description of the current icon and the search results. Icons are told apart by URL, and where
 * duplicates are dropped the earlier one stays. The suggested source comes first and may repeat
 * icons of the sets behind it, which the other functions allow for.
 */
#include "views/custom_profile/icon_picker.h"

#include <QString>
#include <QUrl>
#include <unordered_set>

#include "base/text_ext.h"

namespace tw::views {

std::vector<IconSetIcon> iconsOfSets(const std::vector<IconSet>& sets) {
  std::vector<IconSetIcon> out;
  for (const IconSet& s : sets) out.insert(out.end(), s.icons.begin(), s.icons.end());
  return out;
}

IconSetIcon recordIcon(const std::string& url) {
  // A data URL holds the image itself and has no file name to use, so the name stays empty.
  if (url.starts_with("data:")) return {std::string(), url};
  return {urlFileName(url), url};
}

std::vector<IconSource> iconSourcesOf(const std::vector<IconSet>& sets,
                                      const std::optional<std::vector<IconMatch>>& matches,
                                      const std::vector<std::string>& recentUrls,
                                      const std::string& name, const std::string& suggestedLabel) {
  std::vector<IconSetIcon> recent;
  recent.reserve(recentUrls.size());
  for (const std::string& url : recentUrls) recent.push_back(recordIcon(url));
  // A set's icon wins over a recent one with the same URL: it comes first.
  std::vector<IconMatch> all = matches.value_or(std::vector<IconMatch>());
  // Scored before the loop below moves icons out of recent.
  const std::vector<IconMatch> recentScored = scoreFor(recent, name);
  all.insert(all.end(), recentScored.begin(), recentScored.end());
  std::vector<IconSetIcon> suggested = rankIconMatches(all);
  std::unordered_set<std::string> taken;
  // Recent icons the ranking left out follow in their own order: with a ranked and a, b recent,
  // the result is a, b.
  for (const IconSetIcon& i : suggested) taken.insert(i.url);
  for (IconSetIcon& i : recent)
    if (taken.insert(i.url).second) suggested.push_back(std::move(i));

  std::vector<IconSource> out;
  if (!suggested.empty()) out.push_back({kSuggestedSource, suggestedLabel, std::move(suggested)});
  // Sets without icons get no source.
  for (const IconSet& s : sets)
    if (!s.icons.empty()) out.push_back({std::to_string(s.id), s.name, s.icons});
  return out;
}

std::optional<std::string> initialSourceKey(const std::vector<IconSource>& sources,
                                            const std::string& value) {
  if (!value.empty())
    for (const IconSource& s : sources) {
      // An icon can be both suggested and in a set; skipping the suggestions opens the picker on
      // the set.
      if (s.key == kSuggestedSource) continue;
      for (const IconSetIcon& i : s.icons)
        if (i.url == value) return s.key;
    }
  if (sources.empty()) return std::nullopt;
  // An empty or unknown value opens the first source, which is the suggested one when it has
  // icons.
  return sources.front().key;
}

IconDescription describeIcon(const std::string& value, const std::vector<IconSet>& sets,
                             const std::string& localImage) {
  // The sets are asked first, so a data URL that belongs to a set still gets its label and set
  // name.
  for (const IconSet& s : sets)
    for (const IconSetIcon& i : s.icons)
      if (i.url == value) return {i.label(), s.name};
  if (value.starts_with("data:")) return {localImage, std::string()};
  IconDescription d;
  d.title = takeFirstValid(fileStem(urlFileName(value)), {value});
  const QUrl url(QString::fromStdString(value), QUrl::StrictMode);
  // A value that is not a strictly valid URL leaves the subtitle empty.
  if (url.isValid()) d.subtitle = url.host().toStdString();
  return d;
}

std::vector<IconSearchSection> searchIconSources(const std::vector<IconSource>& sources,
                                                 const std::vector<std::string>& terms) {
  std::vector<IconSearchSection> out;
  std::unordered_set<std::string> shown;
  for (const IconSource& s : sources) {
    IconSearchSection section{s.key, s.label, {}};
    for (const IconSetIcon& i : s.icons) {
      // Only the label is lowered here, so the terms must already be in lower case.
      const std::string label = QString::fromStdString(i.label()).toLower().toStdString();
      bool all = true;
      for (const std::string& t : terms) all = all && label.find(t) != std::string::npos;
      // An icon must contain all terms, and an empty list matches every icon. The URL is marked
      // only on a match, so an icon shown under the suggestions is not repeated in its set, while
      // the same URL under another label can still match later.
      if (all && shown.insert(i.url).second) section.icons.push_back(i);
    }
    if (!section.icons.empty()) out.push_back(std::move(section));
  }
  return out;
}

}  // namespace tw::views
