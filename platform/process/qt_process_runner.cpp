// QProcess-backed runner with time-outs on the async scheduler.
#include "platform/process/qt_process_runner.h"

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/async/scheduler.h"

namespace tw::process {

// For display, {"echo", "it's", ""} becomes echo 'it'\''s' '': an inner quote closes the quoting,
// adds an escaped quote and reopens it, and an empty argument stays visible as ''.
std::string describeArgv(const Argv& argv) {
  std::string out;
  for (const auto& a : argv) {
    if (!out.empty()) out += ' ';
    if (a.empty() || a.find_first_of(" \t\"'\\") != std::string::npos) {
      out += '\'';
      for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
      out += '\'';
    } else {
      out += a;
    }
  }
  return out;
}

QtProcessRunner::QtProcessRunner() : owner_(std::make_unique<QObject>()) {}

QtProcessRunner::~QtProcessRunner() {
  // QProcess children kill their programs when destroyed.
  owner_.reset();
}

namespace {
// State shared by the signal handlers of one process. The handlers hold it strongly and the timer
// weakly; `process` is a plain pointer because owner_ owns the QProcess until deleteLater() takes
// effect.
struct Run {
  async::Promise<ProcessResult> promise;
  async::Timer timer;
  QProcess* process = nullptr;
};
}  // namespace

async::Future<ProcessResult> QtProcessRunner::run(Argv argv, ProcessOptions options) {
  if (argv.empty() || argv.front().empty())
    return async::makeFailedFuture<ProcessResult>(ProcessStartError("", "empty argument vector"));
  auto run = std::make_shared<Run>();
  auto out = run->promise.future();
  auto* proc = new QProcess(owner_.get());
  run->process = proc;
  const std::string program = argv.front();

  if (!options.workingDirectory.empty())
    proc->setWorkingDirectory(QString::fromStdString(options.workingDirectory));
  // setProcessEnvironment() replaces the whole environment, so the pairs go into a copy of the
  // inherited one; a name that is already there takes the new value.
  if (!options.environment.empty()) {
    auto env = QProcessEnvironment::systemEnvironment();
    for (const auto& [k, v] : options.environment)
      env.insert(QString::fromStdString(k), QString::fromStdString(v));
    proc->setProcessEnvironment(env);
  }

  QObject::connect(proc, &QProcess::finished, proc, [run](int code, QProcess::ExitStatus status) {
    run->timer.cancel();
    ProcessResult r;
    r.exitCode = code;
    r.crashed = status == QProcess::CrashExit;
    r.stdoutText = run->process->readAllStandardOutput().toStdString();
    r.stderrText = run->process->readAllStandardError().toStdString();
    run->promise.setValue(std::move(r));
    // Deletion is deferred because this handler runs inside a signal of that very object.
    run->process->deleteLater();
  });
  // A program that never started emits no finished(), so this handler has to complete the promise
  // and release the process itself.
  QObject::connect(proc, &QProcess::errorOccurred, proc,
                   [run, program](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart)
                       return;  // other errors end in finished()
                     run->timer.cancel();
                     run->promise.setException(
                         ProcessStartError(program, run->process->errorString().toStdString()));
                     run->process->deleteLater();
                   });
  if (options.timeout) {
    auto limit = *options.timeout;
    // A strong pointer here would let a pending timer keep Run, and the promise in it, alive after
    // the process object is gone.
    std::weak_ptr<Run> weak = run;
    run->timer = async::Scheduler::require().timer(limit, [weak, program, limit] {
      auto r = weak.lock();
      if (!r || r->promise.isCompleted()) return;
      r->promise.setException(ProcessTimeoutError(program, limit));
      r->process->kill();  // finished() follows and releases the process
    });
  }

  QStringList args;
  // argv[0] is the program and the rest its arguments: {"git", "status"} starts git with the one
  // argument status. The handlers are connected by now, so a failure reported during start() is
  // not missed.
  for (std::size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
  proc->start(QString::fromStdString(program), args);
  if (!options.stdinText.empty())
    proc->write(options.stdinText.data(), static_cast<qint64>(options.stdinText.size()));
  // Closing takes effect once the buffered input is written. It is done without input too, so that
  // a program reading its stdin sees the end instead of waiting.
  proc->closeWriteChannel();
  return out;
}

}  // namespace tw::process
