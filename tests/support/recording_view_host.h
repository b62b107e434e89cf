// RecordingViewHost: a view host for view-model tests. While it lives it shows the pages it is
// given (every page when none) by recording what each request asked for and closing it with the
// next of `answers`, or as dismissed when there is none, so a test reads which page an action
// opened and with what.
#pragma once

#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "platform/state/container.h"
#include "views/shared/view_requests.h"

namespace tw::test {

class RecordingViewHost : public views::ViewHost {
 public:
  // What a request asked for; its subject goes with the request, so a test reads it at once.
  struct Shown {
    views::PageId page;
    views::ViewArgs args;
  };

  explicit RecordingViewHost(state::Container& container, std::set<views::PageId> pages = {})
      : requests_(container.read(views::viewRequestsProvider)), pages_(std::move(pages)) {
    requests_->addHost(this);
  }
  ~RecordingViewHost() override { requests_->removeHost(this); }
  RecordingViewHost(const RecordingViewHost&) = delete;
  RecordingViewHost& operator=(const RecordingViewHost&) = delete;

  bool shows(views::PageId page) const override { return pages_.empty() || pages_.contains(page); }
  void take(views::ViewRequest* request) override {
    shown.push_back({request->page(), request->args()});
    if (!answers.empty()) {
      if (answers.front()) request->answerPicked(*answers.front());
      answers.pop_front();
    }
    request->finish();
  }

  // The pages asked for, in order.
  std::vector<views::PageId> pages() const {
    std::vector<views::PageId> out;
    for (const Shown& s : shown) out.push_back(s.page);
    return out;
  }

  std::vector<Shown> shown;
  // The values the next requests (pickers) answer, in order; none: dismissed.
  std::deque<std::optional<QString>> answers;

 private:
  std::shared_ptr<views::ViewRequests> requests_;
  std::set<views::PageId> pages_;
};

// The application log's lines while it lives.
class LogLines {
 public:
  LogLines() {
    commonPrint().setPrinter([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { commonPrint().setPrinter({}); }
  bool has(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace tw::test
