// QmlWarningGuard: fails the running test for every warning Qt or QML reports while it exists.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace tw::test {

// Warnings are collected (from any thread) and reported as test failures when the guard goes or
// when check() is called; ignore() admits a known, harmless message.
class QmlWarningGuard {
 public:
  QmlWarningGuard();
  ~QmlWarningGuard();
  QmlWarningGuard(const QmlWarningGuard&) = delete;
  QmlWarningGuard& operator=(const QmlWarningGuard&) = delete;

  void ignore(const QRegularExpression& pattern);
  // Reports the warnings so far as failures and forgets them.
  void check();
  // The warnings so far (for tests that expect one), forgetting them.
  QStringList take();
};

}  // namespace tw::test
