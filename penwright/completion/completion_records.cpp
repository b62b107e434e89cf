#include "penwright/completion/completion_records.h"

#include <stdexcept>
#include <string>

#include "penwright/document_lines.h"

namespace tw::penwright {

namespace {

class ControllerLines final : public CompletionLines {
 public:
  explicit ControllerLines(const PenwrightController& controller) : lines_(controller) {}
  int length() const override { return lines_.length(); }
  const QString& at(int index) override { return lines_[index]; }
  QStringView view(int index) override { return lines_.view(index); }

 private:
  DocumentLines lines_;
};

class ListLines final : public CompletionLines {
 public:
  explicit ListLines(QStringList lines) : lines_(std::move(lines)) {}
  int length() const override { return static_cast<int>(lines_.size()); }
  const QString& at(int index) override {
    if (index < 0 || index >= lines_.size())
      throw std::out_of_range("line " + std::to_string(index) + " of " +
                              std::to_string(lines_.size()));
    return lines_[index];
  }

 private:
  QStringList lines_;
};

const DocumentWords& noWords() {
  static const DocumentWords none = std::make_shared<const std::vector<QString>>();
  return none;
}

}  // namespace

std::shared_ptr<CompletionLines> controllerLines(const PenwrightController& controller) {
  return std::make_shared<ControllerLines>(controller);
}

std::shared_ptr<CompletionLines> listLines(QStringList lines) {
  return std::make_shared<ListLines>(std::move(lines));
}

std::shared_ptr<CompletionLines> textLines(const QString& text) {
  return listLines(text.split(QLatin1Char('\n')));
}

const std::vector<QString>& PenwrightCompletionRequest::words() const {
  return documentWords ? *documentWords : *noWords();
}

PenwrightCompletionRequest requestAt(std::shared_ptr<CompletionLines> lines, int line, int column,
                                     int version, std::vector<QString> words) {
  PenwrightCompletionRequest r;
  r.lineText = lines->at(line);
  r.lines = std::move(lines);
  r.version = version;
  r.linesEditedSince = [](int) { return std::optional<LineEdit>(); };
  r.line = line;
  r.column = column < 0 ? static_cast<int>(r.lineText.size()) : column;
  r.documentWords = std::make_shared<const std::vector<QString>>(std::move(words));
  return r;
}

}  // namespace tw::penwright
