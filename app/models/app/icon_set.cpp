#include "models/app/icon_set.h"

#include <set>

#include <QString>
#include <QUrl>

#include "base/text_ext.h"

namespace tw {

std::string IconSetIcon::label() const {
  std::string stem = fileStem(name);
  for (char& c : stem)
    if (c == '_') c = ' ';
  return stem;
}

Json iconsToJson(const std::vector<IconSetIcon>& icons) { return writeValue(icons); }

std::vector<IconSetIcon> iconsFromJson(const Json& list) {
  return readValue<std::vector<IconSetIcon>>(list);
}

ParsedIconSet parseIconSet(const std::string& text) {
  if (text.size() > kMaxIconSetBytes) throw FormatException("An icon set too large to read");
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw FormatException(e.what());
  }
  if (!root.is_object()) throw FormatException("Not an icon set");
  auto iconsIt = root.find("icons");
  if (iconsIt == root.end() || !iconsIt->is_array()) throw FormatException("Not an icon set");

  ParsedIconSet out;
  std::set<std::string> seen;
  for (const auto& element : *iconsIt) {
    if (!element.is_object()) continue;
    auto urlIt = element.find("url");
    if (urlIt == element.end() || !urlIt->is_string()) continue;
    const std::string urlText = urlIt->get<std::string>();
    if (urlText.size() > kMaxIconUrlLength) continue;
    const QUrl url(QString::fromStdString(urlText), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) continue;
    if (!seen.insert(urlText).second) continue;

    std::string name;
    auto nameIt = element.find("name");
    if (nameIt != element.end() && nameIt->is_string()) name = trimmed(nameIt->get<std::string>());
    if (name.empty()) {
      const QStringList segments = url.path(QUrl::FullyEncoded).split('/', Qt::SkipEmptyParts);
      if (!segments.isEmpty())
        name = QUrl::fromPercentEncoding(segments.last().toUtf8()).toStdString();
    }
    out.icons.push_back({std::move(name), urlText});
  }
  if (out.icons.empty()) throw FormatException("An icon set without icons");
  auto nameIt = root.find("name");
  if (nameIt != root.end() && nameIt->is_string()) out.name = trimmed(nameIt->get<std::string>());
  return out;
}

}  // namespace tw
