// SharedListPage<Entry, Key, Row>: the list page over a caller's SharedList of records with ids
// (a profile's rules, up to 200,000 of them): the same steps as ListPage, but a refresh reads
// only the count and the rows a view shows (SharedListRows), a drag is one move of one row, and
// a selection finds its entries by id. A search scans every entry, the search texts made once
// per chunk of the list and kept while the list holds that chunk; over a list longer than a
// frame's scan it runs on the workers, the rows shown until then staying, and only the last
// query's matches are shown.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "providers/database/shared_list.h"
#include "record/record.h"
#include "ui/form/form_messages.h"
#include "viewkit/list_page.h"
#include "viewkit/list_page_model.h"
#include "viewkit/shared_list_rows.h"

namespace tw::ui {

template <class Entry, class Key, Record Row>
  requires std::is_integral_v<Key>
class SharedListPage final : public ListPageModel {
 public:
  using List = SharedList<Entry>;
  using RowState = typename ListPage<Entry, Key, Row>::RowState;
  struct Config {
    QString title;
    // The entries in display order; none while they load. Read at every refresh.
    std::function<std::optional<List>()> items;
    std::function<Row(const Entry&, RowState)> row;
    // The entry at `from` now stands at `to`.
    std::function<void(int from, int to)> reorder;
    std::function<void()> add;
    std::function<void()> quickEdit;
    std::vector<MenuItem> addMenuItems;
    QString emptyText;
    std::optional<double> rowHeight;
    // The keys to delete, in entry order.
    std::function<void(const std::vector<Key>&)> remove;
    // Called on a worker for a long list: it reads the entry alone.
    std::function<std::vector<std::optional<QString>>(const Entry&)> searchTerms;
    std::function<std::vector<MenuItem>(const Entry&)> rowMenu;
  };

  // Lists up to this long are searched on the spot (a few milliseconds the first time).
  static constexpr std::size_t kScanHere = 4096;

  SharedListPage(ViewModel* owner, Config config)
      : ListPageModel(owner),
        config_(std::move(config)),
        rows_([](const Entry& e) { return listKeyText(e.id); }) {
    refresh();
  }

  QString title() const override { return config_.title; }
  QString emptyText() const override { return config_.emptyText; }
  double rowHeight() const override { return config_.rowHeight.value_or(0); }
  QAbstractItemModel* rowsModel() override { return &rows_; }
  const SharedListRows<Row, Entry>& rows() const { return rows_; }
  bool searchable() const override { return static_cast<bool>(config_.searchTerms); }
  bool hasRowMenu() const override { return static_cast<bool>(config_.rowMenu); }
  bool addHasMenu() const override { return config_.quickEdit || !config_.addMenuItems.empty(); }

  void refresh() override {
    std::optional<List> items = config_.items ? config_.items() : std::nullopt;
    list_ = items.value_or(List{});
    loading_ = !items;
    rows_.setBuild([this](const Entry& e) { return rowOf(e); },
                   selectionGeneration() * 1'000'003u + rowsGeneration_);
    if (!searching()) {
      ++searchRun_;
      searched_.reset();
      rows_.showAll(list_);
    } else if (!searched_ || !searched_->list.same(list_) || searched_->terms != query().terms()) {
      scanFor(list_, query().terms());
    }
    setShown(loading_, static_cast<int>(list_.size()), rows_.count());
  }

  // What the rows show beyond their entries changed (the caller's checks).
  void refreshRows() {
    ++rowsGeneration_;
    refresh();
  }

  void add() override {
    if (config_.add) config_.add();
  }

 protected:
  std::vector<MenuItem> addMenuItems() const override {
    std::vector<MenuItem> out{{form::text("add"), config_.add}};
    out.insert(out.end(), config_.addMenuItems.begin(), config_.addMenuItems.end());
    if (config_.quickEdit) out.push_back({form::text("quickEdit"), config_.quickEdit});
    return out;
  }
  std::vector<MenuItem> rowMenuItems(const std::string& key) const override {
    const std::size_t i = indexOf(key);
    if (i >= list_.size() || !config_.rowMenu) return {};
    return config_.rowMenu(list_[i]);
  }
  void moveEntry(int from, int to) override {
    // Shown at once; the caller's list in its new order then arrives with nothing to tell.
    rows_.moveOne(from, to);
    if (config_.reorder) config_.reorder(from, to);
  }
  void deleteKeys(const std::vector<std::string>& keys) override {
    if (!config_.remove) return;
    std::vector<Key> out;
    for (const std::size_t i : indicesOf(keys)) out.push_back(static_cast<Key>(list_[i].id));
    config_.remove(out);
  }
  void selectionShown() override { refresh(); }
  std::vector<std::string> presentKeys(
      const std::unordered_set<std::string>& stored) const override {
    return keysAt(indicesOf({stored.begin(), stored.end()}));
  }
  std::vector<std::string> shownAmong(const std::vector<std::string>& keys) const override {
    std::vector<std::size_t> shown;
    for (const std::size_t i : indicesOf(keys))
      if (isShown(list_[i].id)) shown.push_back(i);
    return keysAt(shown);
  }
  std::vector<std::string> shownKeys() const override {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(rows_.count()));
    for (int r = 0; r < rows_.count(); ++r) out.push_back(rows_.keyAt(r));
    return out;
  }

 private:
  using TermsOf = std::function<std::vector<std::optional<QString>>(const Entry&)>;
  using ChunkTexts = std::shared_ptr<const std::vector<QString>>;
  // One chunk of the list to scan: its texts when made before, else made by the scan.
  struct Piece {
    std::size_t start = 0;
    const Entry* items = nullptr;
    std::size_t count = 0;
    std::shared_ptr<const void> chunk;  // keeps `items` alive
    ChunkTexts texts;
  };
  struct Found {
    std::vector<std::uint32_t> matches;
    std::vector<std::pair<const void*, ChunkTexts>> made;
  };

  // The entries of these pieces whose texts hold every term; the texts made on the way.
  static Found scan(const std::vector<Piece>& pieces, const QStringList& terms,
                    const TermsOf& termsOf) {
    Found out;
    for (const Piece& p : pieces) {
      ChunkTexts texts = p.texts;
      if (!texts) {
        // Joined and lower-cased once per chunk: later queries match the same texts.
        auto made = std::make_shared<std::vector<QString>>();
        made->reserve(p.count);
        for (std::size_t i = 0; i < p.count; ++i) {
          QStringList parts;
          for (const std::optional<QString>& part : termsOf(p.items[i]))
            if (part) parts << *part;
          made->push_back(parts.join(QLatin1Char('\n')).toLower());
        }
        texts = made;
        out.made.emplace_back(p.chunk.get(), texts);
      }
      for (std::size_t i = 0; i < p.count; ++i) {
        const QString& t = (*texts)[i];
        bool all = true;
        for (const QString& term : terms)
          if (!t.contains(term)) {
            all = false;
            break;
          }
        if (all) out.matches.push_back(static_cast<std::uint32_t>(p.start + i));
      }
    }
    return out;
  }
  // The list's chunks with the texts kept for them; the texts of chunks it no longer holds go.
  std::vector<Piece> piecesOf(const List& list) {
    std::vector<Piece> pieces;
    std::unordered_map<const void*, Kept> kept;
    list.forEachChunk([&](std::size_t start, const Entry* items, std::size_t count,
                          std::shared_ptr<const void> chunk) {
      Piece p{start, items, count, chunk, nullptr};
      if (const auto it = texts_.find(chunk.get()); it != texts_.end()) {
        p.texts = it->second.texts;
        kept.emplace(chunk.get(), it->second);
      }
      pieces.push_back(std::move(p));
    });
    texts_ = std::move(kept);
    return pieces;
  }
  void keepTexts(const std::vector<Piece>& pieces, const Found& found) {
    for (const auto& [chunk, texts] : found.made)
      for (const Piece& p : pieces)
        if (p.chunk.get() == chunk) texts_[chunk] = Kept{p.chunk, texts};
  }
  void scanFor(const List& list, const QStringList& terms) {
    const std::uint64_t run = ++searchRun_;
    std::vector<Piece> pieces = piecesOf(list);
    auto* pool = Installed<async::WorkerPool>::current();
    if (list.size() <= kScanHere || !pool) {
      Found found = scan(pieces, terms, config_.searchTerms);
      keepTexts(pieces, found);
      showFound(list, terms, std::move(found.matches));
      return;
    }
    // A share of the chunks for each worker, joined in order once all are in.
    const std::size_t parts =
        std::max<std::size_t>(1, std::min<std::size_t>(pool->threadCount(), pieces.size() / 16));
    struct Join {
      std::vector<Found> found;
      std::size_t left = 0;
    };
    auto join = std::make_shared<Join>();
    join->found.resize(parts);
    join->left = parts;
    auto all = std::make_shared<const std::vector<Piece>>(std::move(pieces));
    QPointer<SharedListPage> self(this);
    for (std::size_t k = 0; k < parts; ++k) {
      const std::size_t from = all->size() * k / parts, to = all->size() * (k + 1) / parts;
      pool->run([all, from, to, terms, termsOf = config_.searchTerms] {
            return scan({all->begin() + static_cast<std::ptrdiff_t>(from),
                         all->begin() + static_cast<std::ptrdiff_t>(to)},
                        terms, termsOf);
          })
          .then([self, run, list, terms, join, all, k](Found found) {
            join->found[k] = std::move(found);
            if (--join->left > 0 || !self) return;
            Found whole;
            for (Found& f : join->found) {
              whole.matches.insert(whole.matches.end(), f.matches.begin(), f.matches.end());
              whole.made.insert(whole.made.end(), f.made.begin(), f.made.end());
            }
            self->keepTexts(*all, whole);
            // A later query or list has its own scan.
            if (run != self->searchRun_) return;
            self->showFound(list, terms, std::move(whole.matches));
            self->setShown(self->loading_, static_cast<int>(self->list_.size()),
                           self->rows_.count());
          })
          .ignore();
    }
  }
  void showFound(const List& list, const QStringList& terms, std::vector<std::uint32_t> found) {
    rows_.showOnly(list, std::move(found));
    searched_ = Searched{list, terms};
  }

  // The entry of a key, or size() when none has it.
  std::size_t indexOf(const std::string& key) const {
    const std::optional<std::int64_t> id = idOf(key);
    return id ? list_.indexOfId(*id) : list_.size();
  }
  static std::optional<std::int64_t> idOf(const std::string& key) {
    try {
      std::size_t used = 0;
      const long long id = std::stoll(key, &used);
      if (used == key.size()) return id;
    } catch (const std::exception&) {
    }
    return std::nullopt;
  }
  // The entries of these keys, ascending; keys of no entry drop out.
  std::vector<std::size_t> indicesOf(const std::vector<std::string>& keys) const {
    std::vector<std::int64_t> ids;
    for (const std::string& k : keys)
      if (const auto id = idOf(k)) ids.push_back(*id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return list_.indicesOfIds(ids);
  }
  std::vector<std::string> keysAt(const std::vector<std::size_t>& indices) const {
    std::vector<std::string> out;
    out.reserve(indices.size());
    for (const std::size_t i : indices) out.push_back(listKeyText(list_[i].id));
    return out;
  }
  // Whether the rows on screen show this entry (they may be those of the list before, while a
  // scan runs).
  bool isShown(std::int64_t id) const {
    if (!rows_.showsOnlySome()) return true;
    const std::size_t i = rows_.list().indexOfId(id);
    const auto& shown = rows_.shownEntries();
    return std::binary_search(shown.begin(), shown.end(), static_cast<std::uint32_t>(i));
  }
  Row rowOf(const Entry& e) const {
    return config_.row(e, {selecting(), isSelected(listKeyText(e.id))});
  }
  struct Searched {
    List list;
    QStringList terms;
  };

  Config config_;
  SharedListRows<Row, Entry> rows_;
  List list_;
  bool loading_ = true;
  // The search texts of each chunk scanned, while the list holds it.
  struct Kept {
    std::shared_ptr<const void> chunk;
    ChunkTexts texts;
  };
  std::unordered_map<const void*, Kept> texts_;
  // The search last asked for; the list and terms whose matches the rows show.
  std::uint64_t searchRun_ = 0;
  std::optional<Searched> searched_;
  std::size_t rowsGeneration_ = 0;
};

}  // namespace tw::ui
