/*
 * Fills the form kit's validation messages from the text catalog. The tips for single fields
 * insert a label and, for the length tip, a limit; `batchErrorOf` combines line problems into one
 * text and falls back to the empty tip.
 */
#include "ui/form/form_messages.h"

#include <QStringList>
#include <algorithm>

namespace tw::ui::form {

QString keyLabel() { return text("key"); }
QString valueLabel() { return text("value"); }
QString urlLabel() { return text("url"); }
QString emptyTip(const QString& field) {
  const TextArg args[] = {field};
  return text("emptyTip", args);
}
QString existsTip(const QString& field) {
  const TextArg args[] = {field};
  return text("existsTip", args);
}
QString maxLengthTip(const QString& field, int limit) {
  const TextArg args[] = {field, qint64(limit)};
  return text("maxLengthTip", args);
}
QString urlTip(const QString& field) {
  const TextArg args[] = {field};
  return text("urlTip", args);
}

QString batchErrorOf(const std::vector<InputIssue>& issues, int entries, bool submitted,
                     const QString& label,
                     const std::function<QString(const InputIssue&)>& issueMessage) {
  if (!issues.empty()) {
    QStringList lines;
    // Five issues give three lines, and `issueMessage` is called for those three only, so it must
    // be callable whenever there are issues.
    const size_t shown = std::min<size_t>(issues.size(), 3);
    for (size_t i = 0; i < shown; ++i) {
      const TextArg args[] = {qint64(issues[i].line), issueMessage(issues[i])};
      lines.append(text("lineIssueTip", args));
    }
    return lines.join(QLatin1Char('\n'));
  }
  // Line problems take precedence, and an untouched empty input shows no error until it is
  // submitted.
  if (submitted && entries == 0) return emptyTip(label);
  return {};
}

}  // namespace tw::ui::form
