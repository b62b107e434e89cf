// QtProcessRunner: the real ProcessRunner on QProcess and the current thread's event loop.
#pragma once

#include <memory>

#include "platform/process/process_runner.h"

class QObject;

namespace tw::process {

// Processes run without a shell; their output is collected until they exit. Use on a thread
// with a Qt event loop and a current scheduler (the UI thread). Destroying the runner kills
// the processes still running; their futures fail with BrokenPromiseException.
class QtProcessRunner final : public ProcessRunner {
 public:
  QtProcessRunner();
  ~QtProcessRunner() override;

  async::Future<ProcessResult> run(Argv argv, ProcessOptions options = {}) override;

 private:
  std::unique_ptr<QObject> owner_;
};

}  // namespace tw::process
