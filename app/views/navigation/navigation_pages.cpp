/*
 * Finds the QML component for a page label, given either as the enum value or as its name from
 * QML. The string lookups parse the name first and then use the enum ones, so both routes agree on
 * what is null.
 */
#include "views/navigation/navigation_pages.h"

#include <optional>

namespace tw {

namespace {
std::optional<PageLabel> labelNamed(const QString& name) {
  return Enum<PageLabel>::fromName(name.toStdString());
}
}  // namespace

QQmlComponent* NavigationPages::page(PageLabel label) const {
  switch (label) {
    case PageLabel::dashboard:
      return dashboard_;
    case PageLabel::proxies:
      return proxies_;
    case PageLabel::services:
      return services_;
    case PageLabel::tools:
      return tools_;
    case PageLabel::profiles:
      return profiles_;
    case PageLabel::resources:
      return resources_;
    case PageLabel::requests:
      return requests_;
    case PageLabel::connections:
      return connections_;
    case PageLabel::dns:
      return dns_;
  }
  // A page whose property was never set returns null from its own case above; this line only
  // catches values outside the cases.
  return nullptr;
}

QQmlComponent* NavigationPages::header(PageLabel label) const {
  // Services is the only page with a header, so null here does not mean that the page is missing.
  return label == PageLabel::services ? servicesHeader_ : nullptr;
}

QQmlComponent* NavigationPages::pageOf(const QString& label) const {
  const auto parsed = labelNamed(label);
  return parsed ? page(*parsed) : nullptr;
}

QQmlComponent* NavigationPages::headerOf(const QString& label) const {
  const auto parsed = labelNamed(label);
  return parsed ? header(*parsed) : nullptr;
}

}  // namespace tw

#include "moc_navigation_pages.cpp"
