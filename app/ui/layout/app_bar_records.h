// App-bar records: the actions a page puts in its bar (IconButtonData) and whether the bar
// offers a search field (AppBarState, AppBarSearchState); immutable, compared by value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tw::ui {

struct Glyph;  // the glyph icon model; records hold it by identity

// A callback that compares as the function object it holds: two handles are equal when they
// share one function, never because two functions happen to do the same.
template <typename... Args>
class Callback {
 public:
  Callback() = default;
  explicit Callback(std::function<void(Args...)> fn)
      : fn_(std::make_shared<std::function<void(Args...)>>(std::move(fn))) {}
  void operator()(Args... args) const {
    if (fn_ && *fn_) (*fn_)(args...);
  }
  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const Callback& other) const { return fn_ == other.fn_; }
  size_t hash() const { return std::hash<const void*>()(fn_.get()); }

 private:
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

struct IconButtonData {
  std::shared_ptr<const Glyph> glyph;   // required
  std::optional<Callback<>> onPressed;  // none disables the action
  std::optional<std::string> tooltip;
  bool isLoading = false;
  std::optional<bool> isSelected;  // toggles only
  bool badge = false;

  bool operator==(const IconButtonData& o) const {
    return glyph == o.glyph && onPressed == o.onPressed && tooltip == o.tooltip &&
           isLoading == o.isLoading && isSelected == o.isSelected && badge == o.badge;
  }
  IconButtonData copyWith(std::optional<std::optional<std::string>> tooltip = std::nullopt,
                          std::optional<bool> isLoading = std::nullopt,
                          std::optional<std::optional<bool>> isSelected = std::nullopt) const;
};

struct AppBarSearchState {
  Callback<const std::string&> onSearch;
  std::optional<std::string> query;

  bool operator==(const AppBarSearchState& o) const {
    return onSearch == o.onSearch && query == o.query;
  }
  AppBarSearchState copyWith(std::optional<std::optional<std::string>> query) const {
    return {onSearch, query ? *query : this->query};
  }
};

struct AppBarState {
  std::optional<AppBarSearchState> searchState;
  bool operator==(const AppBarState&) const = default;
};

size_t hashOf(const IconButtonData& d);
size_t hashOf(const AppBarSearchState& s);
size_t hashOf(const AppBarState& s);

// "IconButtonData(glyph: …, onPressed: …, tooltip: …, isLoading: …, isSelected: …, badge: …)".
std::string textOf(const IconButtonData& d);
std::string textOf(const AppBarSearchState& s);
std::string textOf(const AppBarState& s);

}  // namespace tw::ui
