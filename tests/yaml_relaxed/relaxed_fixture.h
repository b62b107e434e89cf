// Small schemas for the relaxed reader's tests: a configuration root that knows a port, a list
// of rules, the DNS section and a list of proxies, the DNS section as its own context, and one
// proxy.
#pragma once

#include "yaml/relaxed_schema.h"

namespace tw::test {

struct RelaxedSchemas {
  using Kind = RelaxedSchema::Kind;
  RelaxedSchema value;
  RelaxedSchema values{Kind::list, {}, &value};
  RelaxedSchema proxy{Kind::map,
                      {{"name", &value}, {"type", &value}, {"server", &value}, {"port", &value}},
                      nullptr};
  RelaxedSchema proxies{Kind::list, {}, &proxy};
  RelaxedSchema nameserverPolicy{Kind::map, {}, &value};
  RelaxedSchema dns{Kind::map,
                    {{"enable", &value},
                     {"nameserver", &values},
                     {"fake-ip-filter", &values},
                     {"nameserver-policy", &nameserverPolicy}},
                    nullptr};
  RelaxedSchema providers{Kind::map, {}, &proxy};
  RelaxedSchema root{Kind::map,
                     {{"port", &value},
                      {"rules", &values},
                      {"dns", &dns},
                      {"proxies", &proxies},
                      {"proxy-providers", &providers},
                      {"script", &value}},
                     nullptr};

  RelaxedContext config() const { return {&root, ""}; }
  RelaxedContext dnsSection() const { return {&dns, "dns"}; }
  RelaxedContext oneProxy() const { return {&proxy, ""}; }
  RelaxedContext rulesList() const { return {&values, "rules"}; }
};

}  // namespace tw::test
