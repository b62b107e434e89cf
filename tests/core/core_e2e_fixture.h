// A real event loop, the real bridge and a real TarnwickCore child for end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::core::test {

using namespace std::chrono_literals;

inline void ensureEventLoop() {
  static int argc = 1;
  static char name[] = "tw_core_e2e";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  static auto* scheduler = new async::QtScheduler;
  (void)app;
  (void)scheduler;
}

// Runs the event loop until the condition holds; the cap only stops a broken test from hanging.
inline void spinUntil(const std::function<bool()>& done, std::chrono::seconds cap = 30s) {
  const auto deadline = std::chrono::steady_clock::now() + cap;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("condition not reached; the test is broken or hung");
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
}

template <class T>
decltype(auto) await(const async::Future<T>& future) {
  spinUntil([&] { return future.isReady(); });
  return future.value();
}

inline void ensureBridge() {
  ensureEventLoop();
  static bool ready = false;
  if (!ready) {
    await(quor::QuorLib::init());
    ready = true;
  }
}

inline std::string corePath() { return std::string(TW_BIN_DIR) + "/TarnwickCore"; }

// A TarnwickCore child with test hooks; stopped (SIGTERM, then SIGKILL) when destroyed.
class CoreProcess {
 public:
  void start(const std::string& socketPath, const std::map<std::string, std::string>& hooks = {}) {
    auto env = QProcessEnvironment::systemEnvironment();
    for (const auto& [key, value] : hooks)
      env.insert(QString::fromStdString(key), QString::fromStdString(value));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QString::fromStdString(corePath()), {QString::fromStdString(socketPath)});
    if (!process_.waitForStarted(10000)) throw std::runtime_error("TarnwickCore did not start");
  }
  ~CoreProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  QProcess& process() { return process_; }
  // Waits for the exit and returns its code.
  int waitForExit() {
    spinUntil([&] { return process_.state() == QProcess::NotRunning; });
    return process_.exitCode();
  }

 private:
  QProcess process_;
};

// A fresh folder for one test; removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twc_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = std::filesystem::canonical(pattern);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tw::core::test
