// FakeProcessRunner: a recording ProcessRunner for tests, scripted per argv to answer, fail or stay
// pending.
#pragma once

#include <deque>
#include <exception>
#include <map>
#include <vector>

#include "platform/async/timer.h"
#include "platform/process/process_runner.h"

namespace tw::process {

// Every call is recorded. Answers are scripted per exact argv as a queue: each call takes the
// next entry and the last entry stays for later calls. A pending entry keeps the call open
// until resolve()/reject() (oldest first); with a time-out it fails with ProcessTimeoutError
// at the deadline, on the current (virtual) scheduler. An argv with no script fails with
// ProcessStartError, so an unexpected command shows up in a test.
class FakeProcessRunner final : public ProcessRunner {
 public:
  struct Call {
    Argv argv;
    ProcessOptions options;
  };

  FakeProcessRunner() = default;
  ~FakeProcessRunner() override;

  async::Future<ProcessResult> run(Argv argv, ProcessOptions options = {}) override;

  void answer(const Argv& argv, ProcessResult result);
  // Shorthand: exit code 0 with this standard output.
  void answer(const Argv& argv, std::string stdoutText) {
    answer(argv, ProcessResult{0, std::move(stdoutText), {}, false});
  }
  void fail(const Argv& argv, std::exception_ptr error);
  template <class E>
  void fail(const Argv& argv, E error) {
    fail(argv, std::make_exception_ptr(std::move(error)));
  }
  void failToStart(const Argv& argv, const std::string& reason = "No such file or directory");
  void hold(const Argv& argv);
  // Completes the oldest pending call of argv; false when none is pending.
  bool resolve(const Argv& argv, ProcessResult result);
  bool reject(const Argv& argv, std::exception_ptr error);

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Argv> argvs() const;
  std::size_t callCount(const Argv& argv) const;
  std::size_t pendingCount(const Argv& argv) const;

 private:
  struct Script {
    enum class Kind { result, error, pending } kind = Kind::result;
    ProcessResult result;
    std::exception_ptr error;
  };
  struct PendingCall {
    async::Promise<ProcessResult> promise;
    async::Timer timeout;
  };
  void push(const Argv& argv, Script s);

  std::vector<Call> calls_;
  std::map<Argv, std::deque<Script>> scripts_;
  std::map<Argv, std::deque<std::shared_ptr<PendingCall>>> pending_;
};

}  // namespace tw::process
