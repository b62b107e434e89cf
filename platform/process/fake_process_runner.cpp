// Scripted answers of the recording process runner.
#include "platform/process/fake_process_runner.h"

#include "platform/async/scheduler.h"

namespace tw::process {

// The timer callbacks capture this, so they are cancelled before the runner goes away.
FakeProcessRunner::~FakeProcessRunner() {
  for (auto& [argv, list] : pending_) {
    for (auto& p : list) p->timeout.cancel();
  }
}

void FakeProcessRunner::push(const Argv& argv, Script s) { scripts_[argv].push_back(std::move(s)); }

void FakeProcessRunner::answer(const Argv& argv, ProcessResult result) {
  push(argv, Script{Script::Kind::result, std::move(result), nullptr});
}

void FakeProcessRunner::fail(const Argv& argv, std::exception_ptr error) {
  push(argv, Script{Script::Kind::error, {}, std::move(error)});
}

void FakeProcessRunner::failToStart(const Argv& argv, const std::string& reason) {
  // front() on an empty vector is undefined, so an empty argv reports an empty program name.
  fail(argv, ProcessStartError(argv.empty() ? std::string() : argv.front(), reason));
}

void FakeProcessRunner::hold(const Argv& argv) {
  push(argv, Script{Script::Kind::pending, {}, nullptr});
}

async::Future<ProcessResult> FakeProcessRunner::run(Argv argv, ProcessOptions options) {
  // Recorded before any check, so calls() and callCount() also include calls that fail for want of
  // a script.
  calls_.push_back(Call{argv, options});
  if (argv.empty())
    return async::makeFailedFuture<ProcessResult>(ProcessStartError("", "empty argument vector"));
  auto it = scripts_.find(argv);
  if (it == scripts_.end() || it->second.empty()) {
    return async::makeFailedFuture<ProcessResult>(
        ProcessStartError(argv.front(), "no scripted answer for " + describeArgv(argv)));
  }
  Script s = it->second.front();
  // The last entry stays: with answers A and B queued, three calls get A, B, B. A final hold()
  // therefore keeps every later call pending until something else is scripted.
  if (it->second.size() > 1) it->second.pop_front();
  switch (s.kind) {
    case Script::Kind::result:
      return async::makeReadyFuture(s.result);
    case Script::Kind::error:
      return async::makeFailedFuture<ProcessResult>(s.error);
    case Script::Kind::pending:
      break;
  }
  auto call = std::make_shared<PendingCall>();
  auto out = call->promise.future();
  pending_[argv].push_back(call);
  if (options.timeout) {
    auto limit = *options.timeout;
    // The call owns its timer, so a strong pointer in the callback could form a cycle that keeps
    // both alive.
    std::weak_ptr<PendingCall> weak = call;
    std::string program = argv.front();
    call->timeout = async::Scheduler::require().timer(limit, [this, weak, argv, program, limit] {
      auto c = weak.lock();
      if (!c) return;
      c->promise.setException(ProcessTimeoutError(program, limit));
      auto& list = pending_[argv];
      // Taken off the list so that a later resolve() reaches the next open call; c keeps this one
      // alive until the callback ends.
      std::erase(list, c);
    });
  }
  return out;
}

bool FakeProcessRunner::resolve(const Argv& argv, ProcessResult result) {
  auto& list = pending_[argv];
  if (list.empty()) return false;
  auto c = list.front();
  // The call leaves the queue and its timer is cancelled before the promise is settled, so the
  // deadline cannot settle it again and code run on completion finds the queue up to date.
  list.pop_front();
  c->timeout.cancel();
  c->promise.setValue(std::move(result));
  return true;
}

// Follows the same order as resolve(): dequeue, cancel, then settle.
bool FakeProcessRunner::reject(const Argv& argv, std::exception_ptr error) {
  auto& list = pending_[argv];
  if (list.empty()) return false;
  auto c = list.front();
  list.pop_front();
  c->timeout.cancel();
  c->promise.setError(std::move(error));
  return true;
}

std::vector<Argv> FakeProcessRunner::argvs() const {
  std::vector<Argv> out;
  out.reserve(calls_.size());
  for (const auto& c : calls_) out.push_back(c.argv);
  return out;
}

std::size_t FakeProcessRunner::callCount(const Argv& argv) const {
  std::size_t n = 0;
  // Matches the full argv, order included; a call with one extra argument is not counted.
  for (const auto& c : calls_) n += c.argv == argv ? 1 : 0;
  return n;
}

std::size_t FakeProcessRunner::pendingCount(const Argv& argv) const {
  // Uses find() because operator[] would insert an entry and is not available in a const method.
  auto it = pending_.find(argv);
  return it == pending_.end() ? 0 : it->second.size();
}

}  // namespace tw::process
