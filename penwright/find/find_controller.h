// FindController: find and replace over one PenwrightController, for the find panel and the
// text area's highlights. Matches are scalar ranges packed as 32-bit pairs; while the panel is
// active they follow every edit (shifted, the ones touched dropped, the edited lines searched
// again; in regular-expression mode a full search follows 300 ms after the last edit). Texts of
// kBackgroundTextSize scalars and more are searched and replaced on a worker over a snapshot of
// the rope, and so is a smaller one whose search does not end within kInPlaceBudget; a newer
// query, an edit or dispose cancels a running search within a few steps of the matcher.
// At most kStoreLimit matches are kept (a run around the caret); matchCount stays exact.
//
// For the text area (painting and scrolling):
//   highlightsForLines(first, last)  the matches touching those lines, isCurrent set on one;
//   currentMatch()                   the current match, if any;
//   highlightsChanged()              repaint: the matches or the current one changed;
//   setScrollToLine(fn)              called with a line to bring into view (after the caret
//                                    moved to a match); without it nothing scrolls;
//   setCommitComposition(fn)         called before a replace, to end an open composition.
// kCurrentMatchColor and kMatchColor are the two highlight colours.
// For the panel: the properties below, changed() after any of them, focusFindRequested().
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "penwright/find/search_engine.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class PenwrightController;

struct SearchHighlight {
  int start = 0;  // scalar offsets in the document
  int end = 0;
  bool isCurrent = false;
  bool operator==(const SearchHighlight&) const = default;
};

inline const QColor kCurrentMatchColor = QColor(1, 162, 255, 255);
inline const QColor kMatchColor = QColor(72, 215, 255, 163);

class FindController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kResearchDelayMs = 300;
  // An edit touching more lines than this is followed by a full search.
  static constexpr int kIncrementalLineLimit = 2000;
  static constexpr int kStoreLimit = 100000;
  // A search in place that is not done within about a frame goes on on a worker.
  static constexpr std::chrono::milliseconds kInPlaceBudget{12};

  explicit FindController(PenwrightController& controller, QObject* parent = nullptr);
  ~FindController() override;

  // --- the panel's state ---
  const QString& query() const { return query_; }
  // The find field's text: a new search from the caret (the field's own change handler).
  void setQuery(const QString& text);
  const QString& replacement() const { return replacement_; }
  void setReplacement(const QString& text);
  bool isRegex() const { return isRegex_; }
  void setRegex(bool on);
  void toggleRegex() { setRegex(!isRegex_); }
  bool caseSensitive() const { return caseSensitive_; }
  void setCaseSensitive(bool on);
  void toggleCaseSensitive() { setCaseSensitive(!caseSensitive_); }
  bool isReplaceMode() const { return replaceMode_; }
  void setReplaceMode(bool on);
  void toggleReplaceMode() { setReplaceMode(!replaceMode_); }
  bool isActive() const { return active_; }
  void setActive(bool on);
  void show(bool replace = false);
  void hide();
  // Why the query finds nothing although it is not empty: invalidPattern or tooComplex; ok
  // otherwise.
  find::SearchStatus status() const { return status_; }
  // A search runs on a worker; its matches are not there yet.
  bool searching() const { return backgroundRunning_; }

  // --- matches ---
  int matchCount() const { return total_; }
  // Zero-based over every match, -1 without matches.
  int currentMatchIndex() const { return current_; }
  std::optional<SearchHighlight> currentMatch() const;
  // The stored matches (packed start/end pairs) and the index of the first of them.
  const std::vector<std::int32_t>& storedMatches() const { return matches_; }
  int firstStoredIndex() const { return firstIndex_; }
  // Stored matches overlapping [start, end) (an empty match at `start` included), in order.
  std::vector<SearchHighlight> highlightsBetween(int start, int end) const;
  std::vector<SearchHighlight> highlightsForLines(int firstLine, int lastLine) const;

  // --- operations ---
  void find(const QString& query, bool scrollToMatch = true);
  void next();
  void previous();
  // Both do nothing on a read-only controller. replaceAll completes once the document holds
  // the result (or the result was dropped because the document changed meanwhile).
  void replace();
  async::Future<void> replaceAll();

  void setScrollToLine(std::function<void(int line)> fn) { scrollToLine_ = std::move(fn); }
  void setCommitComposition(std::function<void()> fn) { commitComposition_ = std::move(fn); }
  void dispose();
  // The controller is gone (its owner was destroyed first): stop without touching it.
  void detachController();

 signals:
  void changed();
  void highlightsChanged();
  void focusFindRequested();

 private:
  // A search still to deliver: whether it scrolls, and for a move outside the stored run the
  // match to make current and the offset the run is stored around.
  struct Pending {
    bool scroll = true;
    std::optional<int> target;
    std::optional<int> anchor;
  };

  // A new search of query_; in place first when `inPlace` and the text is small.
  void restart(bool scrollToMatch, bool inPlace);
  find::SearchQuery currentQuery() const;
  bool tracking() const { return active_ && !query_.isEmpty(); }
  void take(find::SearchResult result);
  void clearMatches();
  void showMatches(bool scroll);
  void updateHighlights();
  void selectMatchAtCaret();
  void scrollToCurrentMatch();
  void moveCurrent(int index);
  void reanchor(int index, int anchor);
  bool stored(int index) const;
  void startBackground(Pending request);
  void runBackground();
  void cancelRunning();
  void onEdit(int offset, int removed, int inserted);
  void onControllerChanged();
  bool searchLines(int from, int to);
  void reperformSearch();
  void scheduleResearch();

  PenwrightController& controller_;
  QString query_, replacement_;
  bool isRegex_ = false, caseSensitive_ = false, replaceMode_ = false, active_ = false;
  find::SearchStatus status_ = find::SearchStatus::ok;
  std::vector<std::int32_t> matches_;
  int total_ = 0, firstIndex_ = 0, current_ = -1;
  std::optional<std::pair<int, int>> dirty_;
  async::Timer researchTimer_;
  int generation_ = 0;
  std::optional<Pending> pendingBackground_;
  bool backgroundRunning_ = false;
  bool disposed_ = false;
  std::optional<int> skipMatchAt_;
  find::CancelToken token_;
  int serial_ = 0;
  int editListener_ = 0, changeListener_ = 0;
  std::function<void(int)> scrollToLine_;
  std::function<void()> commitComposition_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::penwright
