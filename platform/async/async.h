// The async runtime in one include: futures, schedulers, timers, workers and shared helpers.
//
// Create and complete:
//     tw::async::Promise<int> p;                  // producer; completing twice is ignored
//     tw::async::Future<int> f = p.future();      // consumer; copies share the result
//     p.setValue(42);   // or p.setException(MyError{...}) / p.setError(std::current_exception())
//     makeReadyFuture(42), makeReadyFuture(), makeFailedFuture<int>(MyError{...})
//
// Chain (each callback runs later as a microtask of the scheduler current where it was attached):
//     f.then([](const int& v) { return v + 1; })           // -> Future<int>
//      .then([](int v) { return fetchMore(v); })           // returning a Future flattens it
//      .catchAs<MyError>([](const MyError& e) { return 0; })
//      .catchError([](std::exception_ptr e) { return -1; })
//      .whenComplete([] { cleanUp(); });
//
// Await (coroutines start eagerly and run up to their first co_await):
//     Future<int> load() { int a = co_await first(); co_return a + co_await second(); }
//     Future<void> save() { co_await write(); }           // an escaping throw fails the future
//
// Work on a worker thread (inputs are copied; the result is posted back to this thread):
//     Future<Groups> g = WorkerPool::shared().run(buildGroups, proxiesJson, sortType);
//
// Time and combinators: delay(500ms), withTimeout(f, 10s), race({a, b}), whenAll(list),
// whenAllOf(a, b), withCancellation(f, token); scheduler.timer(d, cb) / periodic(d, cb).
//
// Test with virtual time (no sleeping; worker results are waited for):
//     VirtualScheduler s;                 // becomes this thread's current scheduler
//     auto f = withTimeout(neverEnds(), 10s);
//     s.advance(10s);                     // fires timers in order, drains microtasks
//     EXPECT_TRUE(f.hasError());
//     s.runUntilIdle();                   // run what is queued now, time stands still
//
// The "current" scheduler is per thread: QtScheduler (made once on the UI thread after the
// QCoreApplication) or VirtualScheduler installs itself for its thread; ScopedCurrent
// overrides it for a scope; worker threads have none. Scheduler::current() may be null;
// Scheduler::require() throws std::logic_error when there is none.
//
// GCC 12 and coroutines (the one rule; tests/platform_async/coroutine_forms_test.cpp keeps the
// forms it allows working): a temporary with a destructor inside a co_await expression (a lambda
// with captures, a std::function, a defaulted argument of such a type, a braced list) is
// destroyed twice or does not compile ("array used as initializer"). In an if condition even the
// future a call returns counts: `if (co_await call())` resumes a freed frame when the answer
// comes a turn later. Build it into a local, then co_await the local. Braced lists in the body,
// try blocks around loops and co_await inside && / || operands are fine.
//
// Helpers: Debouncer, Throttler, TaskPool, SerialTaskScheduler, retry, SingleFlight, Generation,
// Guard (callbacks that outlive their owner do nothing).
#pragma once

#include "platform/async/callback.h"
#include "platform/async/cancellation.h"
#include "platform/async/combinators.h"
#include "platform/async/debouncer.h"
#include "platform/async/errors.h"
#include "platform/async/future.h"
#include "platform/async/generation.h"
#include "platform/async/guard.h"
#include "platform/async/log_sink.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/retry.h"
#include "platform/async/scheduler.h"
#include "platform/async/serial_task_scheduler.h"
#include "platform/async/single_flight.h"
#include "platform/async/task_pool.h"
#include "platform/async/throttler.h"
#include "platform/async/timer.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
