#include "core/desktop/direct_core_launcher.h"

#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <mutex>
#include <set>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "base/common_print.h"
#include "core/desktop/desktop_transport_event.h"
#include "platform/async/scheduler.h"

namespace tw::core {

namespace {

// Runs in the forked child before exec: only async-signal-safe calls.
void prepareChild(pid_t parent) {
  // The core must not outlive the client, even when the client is killed.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(70);  // the client died between fork and prctl
  // Keep nothing but the three standard streams across exec: one call where the kernel has it,
  // since the client waits in vfork until the exec.
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  rlimit limit{};
  int top = 4096;
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < 65536)
    top = static_cast<int>(limit.rlim_cur);
  for (int fd = 3; fd < top; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

// Cores started whose exit was not seen yet. Guarded: the end of the process may come from
// another thread than the event loop.
std::mutex liveMutex;
std::set<pid_t>& liveCores() {
  static auto* pids = new std::set<pid_t>;  // never destroyed: read at the very end
  return *pids;
}

}  // namespace

void killLiveCores() {
  std::lock_guard lock(liveMutex);
  for (const pid_t pid : liveCores()) ::kill(pid, SIGKILL);
  liveCores().clear();
}

DirectCoreLauncher::DirectCoreLauncher(std::string corePath, LogWarning logWarning)
    : corePath_(std::move(corePath)), logWarning_(std::move(logWarning)) {
  if (!logWarning_)
    logWarning_ = [](const std::string& text) { commonPrint().log(text, LogLevel::warning); };
}

async::Future<std::shared_ptr<CoreProcessLease>> DirectCoreLauncher::start(
    const std::string& socketPath, const std::string& sessionId) {
  auto process = std::make_unique<QProcess>();
  std::string program = resolve_ ? resolve_() : std::string();
  if (program.empty()) program = corePath_;
  process->setProgram(QString::fromStdString(program));
  process->setArguments({QString::fromStdString(socketPath)});
  process->setProcessChannelMode(QProcess::SeparateChannels);
  const pid_t parent = ::getpid();
  process->setChildProcessModifier([parent] { prepareChild(parent); });

  QProcess* raw = process.get();
  QObject::connect(raw, &QProcess::readyReadStandardOutput, raw,
                   [raw] { raw->readAllStandardOutput(); });
  QObject::connect(raw, &QProcess::readyReadStandardError, raw, [raw, log = logWarning_] {
    const QByteArray chunk = raw->readAllStandardError();
    if (!chunk.isEmpty()) log(QString::fromUtf8(chunk).toStdString());
  });

  auto lease = std::make_shared<DirectCoreLease>(sessionId, std::move(process));
  std::weak_ptr<DirectCoreLease> weak = lease;
  QObject::connect(raw, &QProcess::finished, raw, [weak] {
    if (auto l = weak.lock()) l->markExited();
  });

  async::Promise<std::shared_ptr<CoreProcessLease>> started;
  QObject::connect(raw, &QProcess::started, raw, [started, lease, raw] {
    lease->pid_ = raw->processId();
    {
      std::lock_guard lock(liveMutex);
      liveCores().insert(static_cast<pid_t>(lease->pid_));
    }
    if (!raw->isReadable())
      started.setException(StateError("stdio is not connected"));
    else
      started.setValue(std::shared_ptr<CoreProcessLease>(lease));
  });
  QObject::connect(
      raw, &QProcess::errorOccurred, raw, [started, raw](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
          started.setException(
              std::runtime_error("Failed to start the core: " + raw->errorString().toStdString()));
      });
  raw->start(QIODevice::ReadWrite);
  return started.future();
}

DirectCoreLease::DirectCoreLease(std::string sessionId, std::unique_ptr<QProcess> process)
    : sessionId_(std::move(sessionId)), process_(std::move(process)) {}

DirectCoreLease::~DirectCoreLease() {
  if (!process_) return;
  process_->disconnect();
  if (process_->state() == QProcess::NotRunning) return;
  // Destroying a running QProcess kills and waits on the spot: let it go instead and
  // reap it when it ends (the kernel ends it with the client at the latest).
  QProcess* orphan = process_.release();
  QObject::connect(orphan, &QProcess::finished, orphan, &QObject::deleteLater);
}

void DirectCoreLease::markExited() {
  if (exited_) return;
  exited_ = true;
  {
    std::lock_guard lock(liveMutex);
    liveCores().erase(static_cast<pid_t>(pid_));
  }
  auto callbacks = std::move(exitCallbacks_);
  for (auto& callback : callbacks) callback();
}

void DirectCoreLease::onExit(std::function<void()> callback) {
  if (exited_)
    callback();
  else
    exitCallbacks_.push_back(std::move(callback));
}

void DirectCoreLease::kill() {
  if (exited_ || !process_ || process_->state() == QProcess::NotRunning || pid_ <= 0) return;
  commonPrint().log("the core did not end after SIGTERM; killing it", LogLevel::warning);
  ::kill(static_cast<pid_t>(pid_), SIGKILL);
}

async::Future<CoreProcessStopResult> DirectCoreLease::stop(async::Duration timeout) {
  if (stop_ && (!stop_->isReady() || (stop_->hasValue() && stop_->value().exited))) return *stop_;
  const bool running =
      !exited_ && process_ && process_->state() != QProcess::NotRunning && pid_ > 0;
  const bool signalSent = running && ::kill(static_cast<pid_t>(pid_), SIGTERM) == 0;

  async::Promise<CoreProcessStopResult> done;
  auto timer = std::make_shared<async::Timer>();
  timer->operator=(async::Scheduler::require().timer(timeout, [done, signalSent] {
    done.setValue(CoreProcessStopResult{signalSent, false});
  }));
  onExit([done, signalSent, timer] {
    timer->cancel();
    done.setValue(CoreProcessStopResult{signalSent, true});
  });
  stop_ = done.future();
  return *stop_;
}

}  // namespace tw::core
