#include "models/app/dns_query.h"

#include "models/app/text_util.h"

namespace tw {

const DnsQueryLabels& DnsQueryLabels::english() {
  static const DnsQueryLabels labels{[](DnsQueryInitiator i) -> std::string {
                                       switch (i) {
                                         case DnsQueryInitiator::app:
                                           return "App";
                                         case DnsQueryInitiator::rule:
                                           return "Rule";
                                         case DnsQueryInitiator::direct:
                                           return "Direct";
                                         case DnsQueryInitiator::proxy:
                                           return "Proxies";
                                         case DnsQueryInitiator::other:
                                           return "Other";
                                       }
                                       return {};
                                     },
                                     "Cache"};
  return labels;
}

std::vector<std::string> DnsQuery::resultTags(const DnsQueryLabels& labels) const {
  std::vector<std::string> out;
  if (initiator)
    out.push_back(labels.initiator ? labels.initiator(*initiator)
                                   : std::string(Enum<DnsQueryInitiator>::name(*initiator)));
  if (cached) out.push_back(labels.cache);
  if (hasFailureRcode()) out.push_back(rcode);
  return out;
}

std::vector<std::string> DnsQuery::tags(const DnsQueryLabels& labels) const {
  std::vector<std::string> out{type};
  for (auto& t : resultTags(labels)) out.push_back(std::move(t));
  return out;
}

SearchFields DnsQuery::searchFields(const DnsQueryLabels& labels) const {
  SearchFields out{domain};
  for (auto& t : tags(labels)) out.emplace_back(std::move(t));
  out.emplace_back(rcode);
  out.emplace_back(upstream);
  out.emplace_back(error);
  for (const auto& a : answers) out.emplace_back(a);
  return out;
}

std::string DnsQuery::summary() const { return error.empty() ? joinTexts(answers, ", ") : error; }

}  // namespace tw
