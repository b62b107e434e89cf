/*
 * Sends filter expressions to the bound validator and turns its answer into complaints per filter.
 * GroupFilterCheck remembers the last pair of filters, waits on a timer and then goes through
 * checkFilters; the answer reaches errors_ only while its generation token is current. A check for
 * a save takes the same route without timer, token or stored state, so it leaves a waiting check
 * undisturbed.
 */
#include "providers/custom_profile/filter_check.h"

#include <algorithm>
#include <stdexcept>

namespace tw {

const state::Provider<FilterValidator> filterValidatorProvider(
    "filterValidatorProvider", state::Lifetime::keepAlive, [](state::Ref&) -> FilterValidator {
      throw std::logic_error("filterValidatorProvider must be overridden with the core's check");
    });

async::Future<std::optional<std::vector<std::string>>> checkFilters(
    state::Container& container, std::vector<std::string> filters) {
  using Answer = std::optional<std::vector<std::string>>;
  // An empty list passes this test too and is answered with an empty list.
  if (std::all_of(filters.begin(), filters.end(), [](const auto& f) { return f.empty(); }))
    return async::makeReadyFuture(Answer(std::vector<std::string>(filters.size())));
  // Taken before the list is moved into the call, since the answer's length is compared with it.
  const size_t count = filters.size();
  async::Future<std::vector<std::string>> asked;
  // Both the read of an unbound provider and the validator itself can throw before there is a
  // future to attach catchError to.
  try {
    asked = container.read(filterValidatorProvider)(std::move(filters));
  } catch (...) {
    return async::makeReadyFuture(Answer());
  }
  return asked
      .then([count](const std::vector<std::string>& texts) -> Answer {
        if (texts.size() != count) return std::nullopt;
        return texts;
      })
      .catchError([](std::exception_ptr) { return Answer(); });
}

std::vector<CustomIssue> groupFilterIssues(const GroupFilterErrors& errors) {
  std::vector<CustomIssue> out;
  if (!errors.filter.empty()) out.emplace_back(InvalidFilterIssue{"filter", errors.filter});
  if (!errors.excludeFilter.empty())
    out.emplace_back(InvalidFilterIssue{"excludeFilter", errors.excludeFilter});
  return out;
}

namespace {

std::vector<std::string> groupFilterTexts(const ProxyGroup& group) {
  return {group.filter.value_or(std::string()), group.excludeFilter.value_or(std::string())};
}

GroupFilterErrors groupErrorsOf(const std::optional<std::vector<std::string>>& answer) {
  // Without an answer the errors are empty, so a check that failed clears earlier complaints. The
  // two indexes are in range because checkFilters passes on only as many texts as it was sent.
  if (!answer) return {};
  return {(*answer)[0], (*answer)[1]};
}

}  // namespace

GroupFilterCheck::GroupFilterCheck(state::Container& container, std::function<void()> changed,
                                   async::Scheduler& scheduler)
    : container_(container), changed_(std::move(changed)), scheduler_(scheduler) {}

GroupFilterCheck::~GroupFilterCheck() {
  *alive_ = false;
  timer_.cancel();
}

void GroupFilterCheck::update(const ProxyGroup& group) {
  auto texts = groupFilterTexts(group);
  std::pair<std::string, std::string> pair{texts[0], texts[1]};
  // last_ starts unset, so the first call goes on even when both filters are empty. An absent
  // filter and an empty one compare as equal.
  if (last_ == pair) return;
  last_ = pair;
  timer_.cancel();
  // Cancelling the timer does not recall a request already sent; the new token makes its answer
  // stale, also when the new pair is empty and sends nothing.
  const auto token = generation_.next();
  if (pair.first.empty() && pair.second.empty()) {
    pending_ = false;
    setErrors({});
    return;
  }
  pending_ = true;
  timer_ = scheduler_.timer(
      delay, [this, token, texts = std::move(texts)]() mutable { run(token, std::move(texts)); });
}

void GroupFilterCheck::run(async::Generation::Token token, std::vector<std::string> texts) {
  // The callback may outlive this object, so it tests the weak pointer before it touches a member.
  std::weak_ptr<bool> alive = alive_;
  checkFilters(container_, std::move(texts))
      .then([this, alive, token](const std::optional<std::vector<std::string>>& answer) {
        // A late answer for an older pair of filters is dropped.
        if (alive.expired() || !generation_.isCurrent(token)) return;
        // Cleared before setErrors, so that the changed callback already sees the check as
        // finished.
        pending_ = false;
        setErrors(groupErrorsOf(answer));
      })
      .ignore();
}

async::Future<std::optional<GroupFilterErrors>> GroupFilterCheck::checkNow(
    const ProxyGroup& group) {
  return checkFilters(container_, groupFilterTexts(group))
      .then([](const std::optional<std::vector<std::string>>& answer)
                -> std::optional<GroupFilterErrors> {
        // Kept apart from empty errors, so the caller can tell an unanswered check from accepted
        // filters.
        if (!answer) return std::nullopt;
        return groupErrorsOf(answer);
      });
}

void GroupFilterCheck::setErrors(GroupFilterErrors errors) {
  if (errors == errors_) return;
  errors_ = std::move(errors);
  if (changed_) changed_();
}

}  // namespace tw
