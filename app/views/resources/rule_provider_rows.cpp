/*
 * Makes and checks the labels of rule providers against a set of taken ones, which the caller
 * collects first with reservedProviderLabels. The form check reports a taken or empty name as
 * text, while imports turn the file name in a URL into a free label. A batch does this URL by URL
 * over its own copy of the set.
 */
#include "views/resources/rule_provider_rows.h"

#include "base/text_ext.h"
#include "base/unique_label.h"
#include "ui/form/form_messages.h"

namespace tw::resources {

std::set<std::string> reservedProviderLabels(const std::vector<ClashProvider>& all,
                                             std::optional<int64_t> except) {
  std::set<std::string> out;
  for (const ClashProvider& p : all)
    if (!except || p.id != *except) out.insert(p.label);
  return out;
}

std::optional<QString> providerLabelProblem(const QString& text, const std::set<std::string>& taken,
                                            bool optional) {
  const QString trimmed = text.trimmed();
  const QString name = ui::form::text("name");
  if (!trimmed.isEmpty() && taken.contains(trimmed.toStdString())) return ui::form::existsTip(name);
  // With `optional` an empty name passes; the URL import uses this and takes the name from the
  // URL.
  if (trimmed.isEmpty() && !optional) return ui::form::emptyTip(name);
  return std::nullopt;
}

std::string uniqueProviderLabel(const std::string& name, const std::set<std::string>& taken) {
  return uniqueLabelFor(name, ui::form::text("ruleProviders").toStdString(),
                        [&](const std::string& candidate) { return taken.contains(candidate); });
}

std::string providerNameOfUrl(const std::string& url) { return fileStem(urlFileName(url)); }

std::vector<ClashProvider> batchProviders(const std::vector<std::string>& urls,
                                          std::set<std::string> taken) {
  std::vector<ClashProvider> out;
  out.reserve(urls.size());
  for (const std::string& url : urls) {
    std::string label = uniqueProviderLabel(providerNameOfUrl(url), taken);
    // Without this, two URLs ending in ads.yaml would both be labelled "ads".
    taken.insert(label);
    out.push_back(ClashProvider::create(std::move(label), url));
  }
  return out;
}

}  // namespace tw::resources
