// TypedListModel<Row>: a list model of row records for QML: one role per field of the row's
// field table, and every new list applied as a keyed diff.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "record/record.h"
#include "ui/kit/keyed_list_model.h"

namespace tw::ui {

namespace typed_rows {

// A field's value as a role's value: text as QString, declared enumerations by their names, 64-bit
// integers as qint64 (never through a double), none as an invalid QVariant; Qt types as they are.
template <class V>
QVariant roleValue(const V& v) {
  if constexpr (std::is_same_v<V, std::string>) {
    return QString::fromStdString(v);
  } else if constexpr (std::is_same_v<V, bool>) {
    return v;
  } else if constexpr (DeclaredEnum<V>) {
    const std::string_view name = Enum<V>::name(v);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  } else if constexpr (std::is_enum_v<V>) {
    // Other enumerations by their number, which QML compares as it is.
    return static_cast<int>(v);
  } else if constexpr (std::is_integral_v<V>) {
    if constexpr (sizeof(V) > sizeof(int))
      return QVariant::fromValue(static_cast<qint64>(v));
    else
      return static_cast<int>(v);
  } else if constexpr (std::is_floating_point_v<V>) {
    return static_cast<double>(v);
  } else if constexpr (IsOptional<V>::value) {
    return v ? roleValue(*v) : QVariant();
  } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(v.size()));
    for (const std::string& s : v) out << QString::fromStdString(s);
    return out;
  } else {
    return QVariant::fromValue(v);
  }
}

template <class F>
QByteArray roleName(const F& f) {
  return QByteArray::fromStdString(f.name.empty() ? ::tw::detail::camelName(f.key)
                                                  : std::string(f.name));
}

// The roles of a row record's list: keyRole the key, then one role per field in table order.
inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int fieldRole(int field) { return Qt::UserRole + 1 + field; }

template <Record Row>
constexpr int fieldCount() {
  return static_cast<int>(std::tuple_size_v<std::decay_t<decltype(Row::fields())>>);
}

// The value of a field role of a row; invalid for any other role.
template <Record Row>
QVariant fieldRoleValue(const Row& r, int role) {
  QVariant out;
  int i = 0;
  std::apply(
      [&](const auto&... f) {
        ((fieldRole(i++) == role ? (out = roleValue(r.*(f.member)), 0) : 0), ...);
      },
      Row::fields());
  return out;
}

template <Record Row>
QHash<int, QByteArray> roleNamesOf() {
  QHash<int, QByteArray> names{{kKeyRole, QByteArrayLiteral("key")}};
  int i = 0;
  std::apply([&](const auto&... f) { ((names.insert(fieldRole(i++), roleName(f))), ...); },
             Row::fields());
  return names;
}

// The roles of the fields that differ between two rows.
template <Record Row>
QList<int> changedFieldRoles(const Row& before, const Row& after) {
  QList<int> roles;
  int i = 0;
  std::apply(
      [&](const auto&... f) {
        ((before.*(f.member) == after.*(f.member) ? void() : roles.push_back(fieldRole(i)), ++i),
         ...);
      },
      Row::fields());
  return roles;
}

// The key of a member: text as it is, integers in decimal.
template <class K>
std::string keyText(const K& k) {
  if constexpr (std::is_integral_v<K>)
    return std::to_string(k);
  else
    return std::string(k);
}

// Logs a key that two rows of one list share, and tells the hook when one is set.
void duplicateKey(std::string_view record, const std::string& key);
// Told of every shared key as it is logged: the tests set one that fails the running test, so a
// list keyed by something two rows can share is caught wherever it is set. Returns the previous
// hook.
using DuplicateKeyHook = void (*)(std::string_view record, const std::string& key);
DuplicateKeyHook setDuplicateKeyHook(DuplicateKeyHook hook);

template <class Row>
constexpr std::string_view recordNameOf() {
  if constexpr (requires { Row::recordName; })
    return Row::recordName;
  else
    return "list";
}

}  // namespace typed_rows

// The roles, in the order of Row::fields(): role keyRole() is the row's key (a string, so a
// 64-bit id reaches QML exactly), then fieldRole(i) for the i-th field, named by the field's text
// name (the key in lower camel case unless the field is named()). A row that stays with new
// values is announced once, with only the roles whose fields differ. Rows need ==; a key that two
// rows of one `set` share is a warning (and a failure in every test), and the later
// row is still listed, under the key with "#2", "#3"... after it.
template <Record Row>
class TypedListModel : public KeyedListModel {
 public:
  using KeyOf = std::function<std::string(const Row&)>;

  explicit TypedListModel(KeyOf keyOf, QObject* parent = nullptr)
      : KeyedListModel(parent), keyOf_(std::move(keyOf)) {}
  // Keyed by a member (text or an integer id).
  template <class K>
  explicit TypedListModel(K Row::*keyMember, QObject* parent = nullptr)
      : TypedListModel([keyMember](const Row& r) { return typed_rows::keyText(r.*keyMember); },
                       parent) {}

  static constexpr int keyRole() { return typed_rows::kKeyRole; }
  static constexpr int fieldRole(int field) { return typed_rows::fieldRole(field); }
  static constexpr int fieldCount() { return typed_rows::fieldCount<Row>(); }
  // The role of a field by its role name; -1 when none has it.
  static int roleOf(std::string_view name) {
    const auto names = roleNamesOf();
    for (auto it = names.begin(); it != names.end(); ++it)
      if (it.value() == QByteArray(name.data(), static_cast<qsizetype>(name.size())))
        return it.key();
    return -1;
  }

  void set(std::vector<Row> next) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    std::vector<Row> unique;
    unique.reserve(next.size());
    for (Row& r : next) {
      std::string key = keyOf_(r);
      if (!seen.insert(key).second) {
        // Rows are keyed by what tells them apart; two that share a key are a fault of the
        // caller's key, said out loud, and both are still listed.
        typed_rows::duplicateKey(typed_rows::recordNameOf<Row>(), key);
        const std::string base = std::move(key);
        for (int n = 2; !seen.insert(key = base + '#' + std::to_string(n)).second; ++n) {
        }
      }
      keys.push_back(std::move(key));
      unique.push_back(std::move(r));
    }
    std::vector<int> from(unique.size());
    std::vector<std::string> newKeys;
    for (size_t i = 0; i < unique.size(); ++i) {
      from[i] = findRow(keys[i], [](int) { return true; });
      if (from[i] < 0) newKeys.push_back(std::move(keys[i]));
    }
    // The keyed diff places the rows and keeps the old values of those that stay; they take
    // their new ones here, announced with the roles that changed.
    applyMatched(rows_, unique, std::move(newKeys), from,
                 [](const Row&, const Row&) { return true; });
    int first = -1;
    QList<int> runRoles;
    auto flush = [&](int last) {
      if (first >= 0) emit dataChanged(index(first), index(last), runRoles);
      first = -1;
    };
    for (int i = 0; i < count(); ++i) {
      Row& row = rows_[static_cast<size_t>(i)];
      const Row& want = unique[static_cast<size_t>(i)];
      if (row == want) {
        flush(i - 1);
        continue;
      }
      QList<int> roles = typed_rows::changedFieldRoles(row, want);
      row = want;
      if (first >= 0 && roles == runRoles) continue;
      flush(i - 1);
      first = i;
      runRoles = std::move(roles);
    }
    flush(count() - 1);
  }
  // One row, for a change known to be one row (a toggle): no diff of the others. insertAt puts
  // it at `row` (0..count) and refuses (false) a key another row has; updateAt announces only
  // the roles whose fields changed, and a row that takes another key leaves and comes back.
  bool insertAt(int row, Row r) {
    std::string key = keyOf_(r);
    if (row < 0 || row > count() || rowOf(key) >= 0) return false;
    insertRowAt(rows_, row, std::move(r), std::move(key));
    return true;
  }
  void removeAt(int row) {
    if (row < 0 || row >= count()) return;
    eraseRows(rows_, row, row);
    emit countChanged();
  }
  void updateAt(int row, Row r) {
    if (row < 0 || row >= count()) return;
    if (keyOf_(r) != keyAtRow(row)) {
      removeAt(row);
      insertAt(row, std::move(r));
      return;
    }
    Row& current = rows_[static_cast<size_t>(row)];
    if (current == r) return;
    const QList<int> roles = typed_rows::changedFieldRoles(current, r);
    current = std::move(r);
    emit dataChanged(index(row), index(row), roles);
  }
  const std::vector<Row>& rows() const { return rows_; }
  const Row& at(int row) const { return rows_[static_cast<size_t>(row)]; }
  // The row with the key, or null.
  const Row* find(const std::string& key) const {
    const int row = rowOf(key);
    return row < 0 ? nullptr : &rows_[static_cast<size_t>(row)];
  }
  std::string keyOf(const Row& row) const { return keyOf_(row); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    if (role == keyRole()) return QString::fromStdString(keyAtRow(index.row()));
    return typed_rows::fieldRoleValue(rows_[static_cast<size_t>(index.row())], role);
  }
  QHash<int, QByteArray> roleNames() const override { return roleNamesOf(); }

 private:
  static QHash<int, QByteArray> roleNamesOf() { return typed_rows::roleNamesOf<Row>(); }

  KeyOf keyOf_;
  std::vector<Row> rows_;
};

}  // namespace tw::ui
