// LogRowsModel: the entries the logs page shows, as a QML list of LogRow roles. A row is an
// entry's sequence number; its card texts are parsed (and masked) only when a view asks for them
// and kept for the rows on screen, so a flood of lines costs one removal at the top and one
// insertion at the end per update instead of a parse and a diff of every held line.
// While the page follows the end the model can show only a tail: the last rows that fit on
// screen and a margin. A flood then changes a handful of rows, not thousands; the rows above the
// tail come back (one insertion) when the user scrolls.
#pragma once

#include <QAbstractListModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/secret_mask.h"
#include "models/app/log_entry.h"
#include "views/monitoring/log_rows.h"

namespace tw::monitoring {

class LogRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  // Shown entries above the tail, not rows of the model.
  Q_PROPERTY(int hidden READ hidden NOTIFY hiddenChanged FINAL)

 public:
  struct Entry {
    std::uint64_t sequence;
    const Log* log;
  };
  // More runs of rows than this in one change become one reset (a new filter, not a flood).
  static constexpr int kMaxRuns = 50;
  // Parsed rows kept; past this the cache starts again from the rows asked for next.
  static constexpr std::size_t kCachedRows = 1024;
  // Cards rebound in one turn of the loop when a flood rewrites the tail: those nearest the end
  // at once, the others on the next turns, so an update costs a few cards' layout per turn.
  static constexpr std::size_t kRebindsPerTurn = 4;

  explicit LogRowsModel(QObject* parent = nullptr);

  static constexpr int keyRole() { return Qt::UserRole; }
  static constexpr int fieldRole(int field) { return Qt::UserRole + 1 + field; }

  // The shown entries, oldest first (rising sequence numbers). `keep` holds the records the
  // entries point into until the next call.
  void show(std::vector<Entry> entries, std::shared_ptr<const void> keep);
  // New secrets re-mask every row.
  void setMask(SecretMask mask);
  // Rows shows only the last `rows` entries; 0 shows them all.
  void setTail(std::size_t rows);
  std::size_t tail() const { return tail_; }

  // The model's rows: the tail, or every shown entry.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  // The indexes below count all shown entries, the hidden ones included.
  int count() const { return static_cast<int>(all_.size()); }
  int hidden() const { return count() - rowCount(); }
  // The entry's card texts, masked.
  const LogRow& at(int entry) const;
  // The entry, unparsed.
  const Log& logAt(int entry) const { return *all_[static_cast<std::size_t>(entry)].log; }
  // -1 when no entry is that one.
  int rowOfSequence(std::uint64_t sequence) const;
  // How many rows were parsed so far, for the checks that only shown rows are.
  std::size_t parsedRows() const { return parsed_; }
  // Rows read by a view whose change waits for a later turn.
  std::size_t pendingRebinds() const { return pending_.size(); }

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();
  void hiddenChanged();

 private:
  const LogRow& parsed(const Entry& e) const;
  // The rows the model would show of all_.
  std::vector<Entry> exposed() const;
  // The change while following: rows gone from the top and new ones at the end; false for any
  // other shape.
  bool applyTail(std::vector<Entry>& next);
  // The tail moved on by more than half: the rows written in place, one change a row.
  void rewrite(std::vector<Entry> next, std::size_t dropped);
  // The key and the fields that differ.
  static QList<int> changedRoles(const LogRow& was, const LogRow& now);
  void applyRuns(std::vector<Entry>& next);
  // The next turn's share of the waiting changes; all of them before any other change.
  void announcePending(std::size_t most);

  std::vector<Entry> all_;
  std::vector<Entry> rows_;
  std::size_t tail_ = 0;
  std::shared_ptr<const void> keep_;
  SecretMask mask_;
  mutable std::unordered_map<std::uint64_t, LogRow> cache_;
  mutable std::size_t parsed_ = 0;
  // Waiting changes of read rows, the one to tell next last: the row and its changed roles.
  std::vector<std::pair<int, QList<int>>> pending_;
  QTimer rebindLater_;
};

}  // namespace tw::monitoring
