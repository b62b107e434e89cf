// A virtual clock, a worker pool and the native library, with one controller over a text.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "../penwright/penwright_fixture.h"
#include "penwright/controller.h"
#include "penwright/document.h"

namespace tw::penwright::test {

using NativeBase = NativeTest;

class FindTest : public NativeBase {
 protected:
  void open(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
  }

  PenwrightController controller;
};

}  // namespace tw::penwright::test
