/*
 * Runs a script's main(config) in a fresh QJSEngine and returns its result as JSON text.
 * evaluateScript checks the sizes, runs the lock-down code, then starts a Watchdog thread that
 * interrupts the engine on too much time or memory. Every failure leaves as a ScriptError, and the
 * watchdog is asked first whether it caused the failure.
 */
#include "script_engine.h"

#include <QJSEngine>
#include <QJSValue>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <regex>
#include <thread>
#include <unistd.h>

namespace quor::script {
namespace {

// Takes away every road from a string to code, and so to module loading: a dynamic
// import inside eval'd text could otherwise read files.
const char* const kLockDown = R"JS(
(function (g) {
  'use strict';
  const refuse = function () { throw new EvalError('code generation from strings is not allowed'); };
  // Only the kinds of function this engine's syntax knows.
  for (const source of ['(function () {})', '(function* () {})', '(async function () {})',
                        '(async function* () {})']) {
    let f;
    try { f = (0, eval)(source); } catch (e) { continue; }
    Object.defineProperty(Object.getPrototypeOf(f), 'constructor',
                          { value: refuse, writable: false, configurable: false });
  }
  delete g.eval;
  g.Function = refuse;
  for (const name of ['gc', 'print', 'Qt', 'console', 'qsTr', 'XMLHttpRequest'])
    delete g[name];
})(this);
)JS";

// The process's resident memory in bytes; 0 when it cannot be read.
std::size_t residentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  // The first two fields of statm are total and resident size in pages, hence the factor: 5000
  // pages of 4096 bytes are 20480000 bytes.
  return read == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Interrupts the engine unless disarmed in time, or as soon as the script's memory passes
// the limit.
class Watchdog {
 public:
  enum class Fired { no, time, memory };

  // base is measured in the capture, on the constructing thread, so it is the level before the
  // watchdog's thread starts.
  Watchdog(QJSEngine& engine, const ScriptLimits& limits)
      : thread_([this, &engine, limits, base = residentBytes()] {
          const auto deadline = std::chrono::steady_clock::now() + limits.time;
          std::unique_lock lock(mutex_);
          for (;;) {
            // Wakes every 5 ms to sample memory, or sooner at the deadline; true means disarm was
            // called.
            if (wake_.wait_until(
                    lock, std::min(deadline, std::chrono::steady_clock::now() + kMemorySample),
                    [this] { return done_; }))
              return;
            const std::size_t now = residentBytes();
            // A base of 0 means memory could not be read and turns this check off. now > base
            // guards the unsigned subtraction. With a base of 200 MiB and a limit of 64 MiB it
            // fires above 264 MiB.
            if (base && now > base && now - base > limits.memoryBytes) {
              fired_ = Fired::memory;
            } else if (std::chrono::steady_clock::now() >= deadline) {
              fired_ = Fired::time;
            } else {
              continue;
            }
            engine.setInterrupted(true);
            return;
          }
        }) {}
  ~Watchdog() { disarm(); }
  // What stopped the script, when something did.
  Fired disarm() {
    {
      // Set under the lock so that the thread cannot miss the wake-up between testing done_ and
      // going to sleep.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    // disarm may run twice, by timedOut and then by the destructor; joinable skips the second
    // join. After the join fired_ can be read without the lock.
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  static constexpr std::chrono::milliseconds kMemorySample{5};

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  Fired fired_ = Fired::no;
  // Declared last so that the mutex, condition and flags exist before the thread starts using
  // them.
  std::thread thread_;
};

std::string describe(const QJSValue& error) {
  QString text = error.toString();
  const QJSValue line = error.property(QStringLiteral("lineNumber"));
  if (line.isNumber() && line.toInt() > 0) text += QStringLiteral(" (line %1)").arg(line.toInt());
  return text.toStdString();
}

}  // namespace

std::string evaluateScript(const std::string& script, const std::string& configJson,
                           const ScriptLimits& limits) {
  if (script.size() > limits.scriptBytes)
    throw ScriptError("script is larger than " + std::to_string(limits.scriptBytes >> 10) + " KiB");
  if (configJson.size() > limits.configBytes)
    throw ScriptError("configuration is larger than " + std::to_string(limits.configBytes >> 20) +
                      " MiB");

  // import() would load files through the engine's module loader; with code from
  // strings gone, the script's own text is the only place it can appear.
  static const std::regex dynamicImport(R"(\bimport\s*\()");
  // This is a plain text search, so "import (" inside a comment or string is refused too, while
  // "reimport(" passes because of the word boundary.
  if (std::regex_search(script, dynamicImport)) throw ScriptError("scripts may not import modules");

  QJSEngine engine;  // no extensions installed: ECMAScript built-ins only
  const QJSValue locked = engine.evaluate(QString::fromLatin1(kLockDown));
  if (locked.isError()) throw ScriptError("script sandbox failed: " + describe(locked));

  // Declared after the engine and so destroyed before it: the thread is joined while the engine it
  // refers to still exists.
  Watchdog watchdog(engine, limits);
  // An interrupted script shows up as an ordinary error value, so this runs before each error is
  // reported and throws the real cause instead. It also ends the watch, so no script code may run
  // after it.
  const auto timedOut = [&] {
    switch (watchdog.disarm()) {
      case Watchdog::Fired::time:
        throw ScriptError("script ran longer than " + std::to_string(limits.time.count()) +
                          " ms and was stopped");
      case Watchdog::Fired::memory:
        throw ScriptError("script used more than " + std::to_string(limits.memoryBytes >> 20) +
                          " MiB of memory and was stopped");
      case Watchdog::Fired::no:
        break;
    }
  };
  // The completion value of the appended expression hands main over, whether it is
  // a const, a let or a function declaration.
  const QString program = QString::fromStdString(script) +
                          QStringLiteral("\n;(typeof main === 'function' ? main : undefined)");
  // The appended line starts with a newline so that a trailing // comment cannot swallow it, and
  // typeof does not throw when main is undeclared. Adding it at the end keeps the script's own
  // line numbers in errors.
  const QJSValue main = engine.evaluate(program, QStringLiteral("script.js"));
  if (main.isError()) {
    timedOut();
    throw ScriptError("script failed: " + describe(main));
  }
  if (!main.isCallable()) {
    timedOut();
    throw ScriptError("script does not define a function main(config)");
  }
  const QJSValue json = engine.globalObject().property(QStringLiteral("JSON"));
  const QJSValue config =
      json.property(QStringLiteral("parse")).call({QJSValue(QString::fromStdString(configJson))});
  if (config.isError()) {
    timedOut();
    throw ScriptError("configuration is not valid JSON: " + describe(config));
  }
  const QJSValue result = main.call({config});
  if (result.isError()) {
    timedOut();
    throw ScriptError("script failed: " + describe(result));
  }
  if (result.isObject() && result.property(QStringLiteral("then")).isCallable()) {
    timedOut();
    throw ScriptError("main returned a promise; it must return the configuration itself");
  }
  // Still under the watchdog, because stringify can call the script's toJSON methods and getters.
  const QJSValue text = json.property(QStringLiteral("stringify")).call({result});
  timedOut();
  if (text.isError())
    throw ScriptError("script result cannot be written as JSON: " + describe(text));
  // JSON.stringify gives undefined, not an error, when main returns undefined or a function.
  if (!text.isString()) throw ScriptError("script's main returned nothing JSON can hold");
  std::string out = text.toString().toStdString();
  if (out.size() > limits.resultBytes)
    throw ScriptError("script result is larger than " + std::to_string(limits.resultBytes >> 20) +
                      " MiB");
  return out;
}

}  // namespace quor::script
