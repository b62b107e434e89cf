// ensureCoreApplication: the one QCoreApplication of a test binary, for tests that need Qt's
// plugins or event loop.
#pragma once

#include <QCoreApplication>

inline void ensureCoreApplication() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}
