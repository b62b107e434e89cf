// ExitIpSheetModel: the exit-IP sheet of one probe key: the address (masked on screen under
// "Hide IP", copied in full), its type, region, organisation and ASN, placeholders while nothing
// is known, "Check again" and the "Hide IP" switch. The sheet starts no probe by itself.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "providers/state/route/outbound_ip_probe.h"
#include "record/record.h"
#include "viewkit/view_model.h"
#include "ui/kit/typed_list_model.h"

namespace tw::monitoring {

struct ExitIpRow {
  std::string rowId;
  std::string section;
  std::string label;
  std::string value;       // "—" when unknown after a failure; "" with a placeholder
  double placeholder = 0;  // the width of the placeholder bar; 0 when there is a value
  std::string copyText;
  bool address = false;  // shown as "*****" under Hide IP

  bool operator==(const ExitIpRow&) const = default;
  static constexpr std::string_view recordName = "ExitIpRow";
  template <class Self = ExitIpRow>
  static const auto& fields() {
    using R = Self;
    static const auto table = std::make_tuple(
        field("rowId", &R::rowId), field("section", &R::section), field("label", &R::label),
        field("value", &R::value), field("placeholder", &R::placeholder),
        field("copyText", &R::copyText), field("address", &R::address));
    return table;
  }
};

// The rows for a probe entry (the "Hide IP" row is the page's own).
std::vector<ExitIpRow> exitIpRows(const ProbeEntry<OutboundIp>& entry);

class ExitIpSheetModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString probeKey READ probeKey WRITE setProbeKey NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool probing READ probing NOTIFY changed FINAL)
  Q_PROPERTY(bool hideIp READ hideIp NOTIFY changed FINAL)

 public:
  explicit ExitIpSheetModel(QObject* parent = nullptr);
  ExitIpSheetModel(state::Container* container, QObject* parent);

  QString probeKey() const { return QString::fromStdString(key_); }
  void setProbeKey(const QString& key);
  QAbstractItemModel* rows() { return &rows_; }
  const ui::TypedListModel<ExitIpRow>& rowModel() const { return rows_; }
  bool probing() const { return entry_.phase == ProbePhase::probing; }
  bool hideIp() const { return hideIp_; }

  // "Check again": a new probe of the key, keeping the last value; nothing while one runs.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void setHideIp(bool hide);
  Q_INVOKABLE void copy(const QString& text);
  // "*****" under Hide IP, else the address.
  Q_INVOKABLE QString shown(const QString& address) const;

 signals:
  void changed();

 private:
  void recompute();

  std::string key_;
  bool hideIp_ = false;
  OutboundIpProbe::State state_;
  ProbeEntry<OutboundIp> entry_;
  ui::TypedListModel<ExitIpRow> rows_{&ExitIpRow::rowId};
};

}  // namespace tw::monitoring
