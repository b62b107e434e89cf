// EditedGroupLoops: the loop checks of an edited copy of one group against the profile's other
// groups, with the others numbered once instead of for every edit.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "providers/custom_profile/loop_analysis.h"

namespace tw {

// Built from the stored groups whose id is not `groupId` and the dialer links; every answer
// equals the full analysis over those groups followed by the copy:
// - loopOf(copy) == proxyGroupLoop(copy, stored)
// - dialerIssuesOf(copy) == DialLoops(others + copy, links).groupIssues[copy.name]
// A copy costs one look-up per member plus the part of the graph its searches reach; the
// dialer search runs only when some link's target leads back to the copy. Holds pointers into
// `stored` and `links`, which must outlive it and stay unchanged.
class EditedGroupLoops {
 public:
  EditedGroupLoops(const std::vector<ProxyGroup>& stored, int64_t groupId,
                   const DialerLinks& links);

  // Passed as `groupId` when no stored group is edited: all of them are the others.
  static constexpr int64_t kNoGroup = INT64_MIN;

  // The dialer choice of one proxy over the others and the links (the test keeps the graph).
  static DialerLoopTest loopTestOf(std::shared_ptr<const EditedGroupLoops> graph,
                                   const std::string& proxy);
  NameSet wayBack(const DialerLoopTest& test, const std::string& target) const;

  // Whether another group bears `name`.
  bool otherBears(const std::string& name) const;
  std::optional<std::vector<std::string>> loopOf(const ProxyGroup& copy) const;
  std::vector<DialerLoopIssue> dialerIssuesOf(const ProxyGroup& copy) const;

  // A name's number among the others' names and links, kNone when they never name it. The two
  // checks below take the copy's members so numbered, one per member in order (a caller that
  // keeps them between edits looks up only the changed ones).
  static constexpr int kNone = -1;
  int memberNumber(const std::string& name) const { return find(name); }
  std::optional<std::vector<std::string>> loopOf(const ProxyGroup& copy,
                                                 const std::vector<int>& memberNumbers) const;
  std::vector<DialerLoopIssue> dialerIssuesOf(const ProxyGroup& copy,
                                              const std::vector<int>& memberNumbers) const;

 private:
  struct Copy;  // the copy's name and members as numbers

  // What leads back to `start` (a number, or `self` for an unnumbered copy), by number: the
  // groups listing a node, the counted links dialing into it (a name a group bears dials through
  // its members instead), and, from the first counted proxy met, the groups that take in every
  // proxy; `startLinked` counts `start` as such a proxy. The one walk back of the dialer checks.
  std::vector<char> leadsBackTo(int start, int self, const std::vector<char>* inCopy,
                                bool startLinked) const;
  bool linked(int x, const std::vector<char>* inCopy) const;

  int numberOf(const std::string& name);
  int find(const std::string& name) const;
  std::vector<int> memberNumbers(const ProxyGroup& copy) const;
  Copy numbered(const ProxyGroup& copy, const std::vector<int>& memberNumbers) const;

  std::unordered_map<std::string, int> index_;
  std::vector<const std::string*> names_;
  // Per number: the members of the last other group of that name (none: no group bears it),
  // whether that group takes in every proxy, and whether some other group lists the name.
  std::vector<const std::vector<int>*> groupMembers_;
  std::vector<std::vector<int>> memberLists_;
  std::vector<char> every_;
  std::vector<char> listedByOthers_;
  // Per number: the dialer link's target; the other groups and the linked proxies leading in.
  std::vector<int> linkTarget_;
  std::vector<std::vector<int>> groupsListing_;
  std::vector<std::vector<int>> linksInto_;
  std::vector<int> everyGroups_;
  std::vector<std::pair<int, int>> links_;  // in link order
};

}  // namespace tw
