// The loopback gateway process for one test, on its own state folder; its environment points the
// client at it. Stopped when the object goes.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <cstdlib>
#include <stdexcept>

#include "gateway/json_read.h"

namespace tw::views::test {

class StandinProcess {
 public:
  explicit StandinProcess(const QString& folder) : state_(folder + "/gateway") {
    process_.setProgram(QStringLiteral(TW_BIN_DIR "/tarnwick_gateway_standin"));
    process_.setArguments({QStringLiteral("--state-dir"), state_});
    process_.setStandardOutputFile(folder + "/standin-out.txt");
    process_.setStandardErrorFile(folder + "/standin-err.txt");
    process_.start();
    if (!process_.waitForStarted(10000)) throw std::runtime_error("the stand-in did not start");
    QDeadlineTimer deadline(10000);
    while (!info_.is_object() && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning) {
      QFile f(state_ + "/gateway.json");
      if (f.open(QIODevice::ReadOnly)) {
        auto parsed = gateway::decodeJson(f.readAll().toStdString());
        if (parsed && parsed->is_object()) info_ = *parsed;
      }
      // Its output goes to files, so there is nothing to pump: the first test runs before any
      // application object exists.
      QThread::msleep(20);
    }
    if (!info_.is_object()) throw std::runtime_error("the stand-in did not announce itself");
    QFile env(state_ + "/gateway.env");
    if (!env.open(QIODevice::ReadOnly)) throw std::runtime_error("no gateway.env");
    for (const QByteArray& line : env.readAll().split('\n')) {
      const auto eq = line.indexOf('=');
      if (eq > 0) ::setenv(line.left(eq).constData(), line.mid(eq + 1).trimmed().constData(), 1);
    }
  }
  ~StandinProcess() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  const gateway::Json& info() const { return info_; }

 private:
  QString state_;
  QProcess process_;
  gateway::Json info_;
};

}  // namespace tw::views::test
