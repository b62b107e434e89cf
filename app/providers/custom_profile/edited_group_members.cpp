/*
 * Keeps the verdicts on a list of member names in vectors that share one index, next to a running
 * count of the names that are not known. An update trims the prefix and suffix the new list shares
 * with the old one, runs the look-up on the middle alone and splices the results into the vectors.
 * The unknown names are then read from the stored marks without another look-up.
 */
#include "providers/custom_profile/edited_group_members.h"

#include <algorithm>

namespace tw {

void EditedGroupMembers::update(const std::vector<std::string>& members, const LookUp& lookUp) {
  const size_t before = names_.size(), after = members.size();
  size_t head = 0;
  while (head < before && head < after && names_[head] == members[head]) ++head;
  size_t tail = 0;
  // The suffix scan stops where the prefix ended, so no entry is counted twice: going from {a, a}
  // to {a}, head is 1 and tail stays 0, which removes one old entry and looks up none.
  while (tail < before - head && tail < after - head &&
         names_[before - 1 - tail] == members[after - 1 - tail])
    ++tail;
  const auto from = static_cast<std::ptrdiff_t>(head);
  const auto oldEnd = static_cast<std::ptrdiff_t>(before - tail);
  const auto newEnd = static_cast<std::ptrdiff_t>(after - tail);
  // The outgoing entries leave the count here, while known_ still holds their marks.
  unknownCount_ -= static_cast<size_t>(
      std::count(known_.begin() + from, known_.begin() + oldEnd, static_cast<char>(0)));
  std::vector<int> numbers;
  std::vector<char> known;
  numbers.reserve(static_cast<size_t>(newEnd - from));
  known.reserve(static_cast<size_t>(newEnd - from));
  for (auto i = from; i < newEnd; ++i) {
    const Verdict v = lookUp(members[static_cast<size_t>(i)]);
    numbers.push_back(v.number);
    known.push_back(v.known ? 1 : 0);
    if (!v.known) ++unknownCount_;
  }
  names_.erase(names_.begin() + from, names_.begin() + oldEnd);
  names_.insert(names_.begin() + from, members.begin() + from, members.begin() + newEnd);
  numbers_.erase(numbers_.begin() + from, numbers_.begin() + oldEnd);
  numbers_.insert(numbers_.begin() + from, numbers.begin(), numbers.end());
  known_.erase(known_.begin() + from, known_.begin() + oldEnd);
  known_.insert(known_.begin() + from, known.begin(), known.end());
}

std::vector<std::string> EditedGroupMembers::unknown() const {
  std::vector<std::string> out;
  if (unknownCount_ == 0) return out;
  out.reserve(unknownCount_);
  for (size_t i = 0; i < names_.size(); ++i)
    if (!known_[i]) out.push_back(names_[i]);
  return out;
}

}  // namespace tw
