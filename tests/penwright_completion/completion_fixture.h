// A controller over the native library on a virtual clock, for the completion tests.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "penwright/controller.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::penwright::test {

// The library is loaded before any member is made: a controller needs it at once.
class NativeLibrary : public testing::Test {
 protected:
  NativeLibrary() {
    if (quor::isQuorLibInitialized()) return;
    async::VirtualScheduler s;
    auto ready = quor::QuorLib::init();
    s.runUntilIdle();
    if (!ready.isReady()) throw std::runtime_error("the native library did not load");
    ready.value();
  }
};

class CompletionTest : public NativeLibrary {
 protected:
  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    if (!f.isReady()) throw std::runtime_error("the future did not complete");
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }

  // Loads the text; "|" marks the caret and is taken out.
  void open(const QString& marked) {
    const auto at = marked.indexOf(u'|');
    QString text = marked;
    if (at >= 0) text.remove(at, 1);
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
    if (at >= 0) controller.setSelection(TextSelection::collapsed(static_cast<int>(at)));
  }
  // Types at the caret as the input service does.
  void type(const QString& text) {
    const int at = controller.selection().extent;
    controller.handleInsertion(at, text, TextSelection::collapsed(at + text.size()));
  }

  InstalledService<async::WorkerPool> pool{2, "tw-completion-test"};
  async::VirtualScheduler scheduler;
  PenwrightController controller;
};

}  // namespace tw::penwright::test
