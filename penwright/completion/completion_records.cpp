/*
 * Provides the line readers behind CompletionLines and the helpers that build a request from them.
 * One reader goes through a controller with an optional read budget, one cuts views out of a whole
 * text, and one holds a ready list. The factory functions return them as the shared interface, so
 * a source does not know which one it walks.
 */
#include "penwright/completion/completion_records.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "penwright/document_lines.h"

namespace tw::penwright {

namespace {

class ControllerLines final : public CompletionLines {
 public:
  explicit ControllerLines(const PenwrightController& controller, int reads = -1)
      : lines_(controller), reads_(reads) {}
  int length() const override { return lines_.length(); }
  const QString& at(int index) override {
    spend();
    return lines_[index];
  }
  QStringView view(int index) override {
    spend();
    return lines_.view(index);
  }

 private:
  // Counts calls, not distinct lines: reading the same line twice costs two. With a budget of 2,
  // the third read throws before it touches the document.
  void spend() {
    if (reads_ < 0) return;
    if (reads_ == 0) throw CompletionLinesSpent();
    --reads_;
  }
  DocumentLines lines_;
  int reads_;  // left; -1 without a budget
};

class WholeTextLines final : public CompletionLines {
 public:
  explicit WholeTextLines(QString text) : text_(std::move(text)) {
    starts_.push_back(0);
    for (qsizetype at = 0; (at = text_.indexOf(u'\n', at)) >= 0; ++at)
      starts_.push_back(static_cast<int>(at) + 1);
    starts_.push_back(static_cast<int>(text_.size()) + 1);
  }
  int length() const override { return static_cast<int>(starts_.size()) - 1; }
  const QString& at(int index) override {
    const QStringView line = view(index);
    auto it = strings_.find(index);
    if (it == strings_.end()) it = strings_.emplace(index, line.toString()).first;
    return it->second;
  }
  QStringView view(int index) override {
    if (index < 0 || index >= length())
      throw std::out_of_range("line " + std::to_string(index) + " of " + std::to_string(length()));
    const auto i = static_cast<std::size_t>(index);
    return QStringView(text_).mid(starts_[i], starts_[i + 1] - starts_[i] - 1);
  }

 private:
  // Views and starts_ refer to this text, so it must not change after construction.
  QString text_;
  std::vector<int> starts_;  // per line its start; one more, past the end
  // References returned by at() point into this map; they survive later insertions, because a
  // rehash does not move the elements.
  std::unordered_map<int, QString> strings_;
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

// One shared empty list, so words() can return a reference even when a request has no
// documentWords.
const DocumentWords& noWords() {
  static const DocumentWords none = std::make_shared<const std::vector<QString>>();
  return none;
}

}  // namespace

std::shared_ptr<CompletionLines> controllerLines(const PenwrightController& controller) {
  return std::make_shared<ControllerLines>(controller);
}

std::shared_ptr<CompletionLines> controllerLines(const PenwrightController& controller, int reads) {
  return std::make_shared<ControllerLines>(controller, reads);
}

std::shared_ptr<CompletionLines> wholeTextLines(QString text) {
  return std::make_shared<WholeTextLines>(std::move(text));
}

std::shared_ptr<CompletionLines> listLines(QStringList lines) {
  return std::make_shared<ListLines>(std::move(lines));
}

// The split keeps empty parts: "a\n" gives two lines, as wholeTextLines does.
std::shared_ptr<CompletionLines> textLines(const QString& text) {
  return listLines(text.split(QLatin1Char('\n')));
}

const std::vector<QString>& PenwrightCompletionRequest::words() const {
  return documentWords ? *documentWords : *noWords();
}

PenwrightCompletionRequest requestAt(std::shared_ptr<CompletionLines> lines, int line, int column,
                                     int version, std::vector<QString> words) {
  PenwrightCompletionRequest r;
  // The line has to be read before the next statement moves `lines` away.
  r.lineText = lines->at(line);
  r.lines = std::move(lines);
  r.version = version;
  r.linesEditedSince = [](int) { return std::optional<LineEdit>(); };
  r.line = line;
  // A negative column stands for the end of the line.
  r.column = column < 0 ? static_cast<int>(r.lineText.size()) : column;
  r.documentWords = std::make_shared<const std::vector<QString>>(std::move(words));
  return r;
}

}  // namespace tw::penwright
