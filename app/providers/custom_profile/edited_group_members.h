// EditedGroupMembers: what the checks of an edited copy know of each of its members, kept from
// one check to the next, so that a toggle in a group of thousands looks up one member.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tw {

class EditedGroupMembers {
 public:
  struct Verdict {
    int number = -1;     // in the loop analysis of the other groups
    bool known = false;  // a built-in target, a stored group or a custom proxy
  };
  using LookUp = std::function<Verdict(const std::string& member)>;

  // Brings the verdicts in step with `members`: the ones between the head and the tail that
  // are unchanged since the last call are looked up, the others are kept. Always equal to
  // looking every member up afresh.
  void update(const std::vector<std::string>& members, const LookUp& lookUp);

  const std::vector<int>& numbers() const { return numbers_; }
  // The members that name nothing, in order and with repeats.
  std::vector<std::string> unknown() const;

 private:
  std::vector<std::string> names_;
  std::vector<int> numbers_;
  std::vector<char> known_;
  size_t unknownCount_ = 0;
};

}  // namespace tw
