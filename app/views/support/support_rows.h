// The support pages' rows and texts: a ticket as a list row, a message as a bubble, and the
// length caps of what the user sends.
#pragma once

#include <QMetaType>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "record/record.h"

namespace tw {
class AppLocalizations;
}

namespace tw::support {

// The service stores a subject on one line and keeps messages short; longer ones are refused
// here with a clear text instead of by the service with a generic one.
inline constexpr int kSubjectCap = 120;
inline constexpr int kMessageCap = 4000;

// One row of the inquiry list.
struct TicketRow {
  std::string id;
  std::string subject;
  std::string subtitle;  // the status word, then " · " and the date when there is one
  bool badge = false;    // open and answered by support
  bool operator==(const TicketRow&) const = default;

  static constexpr std::string_view recordName = "TicketRow";
  template <class Self = TicketRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("subject", &Self::subject),
                        field("subtitle", &Self::subtitle), field("badge", &Self::badge));
    return table;
  }
};

// One message of a thread.
struct BubbleRow {
  std::string id;
  std::string header;  // "Me" or "Support", then " · " and the date when there is one
  std::string body;
  bool own = false;
  std::vector<std::string> attachments;  // file names only: shown, never opened
  bool operator==(const BubbleRow&) const = default;

  static constexpr std::string_view recordName = "BubbleRow";
  template <class Self = BubbleRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("header", &Self::header), field("body", &Self::body),
        field("own", &Self::own), field("attachments", &Self::attachments));
    return table;
  }
};

TicketRow ticketRowOf(const gateway::GatewayTicket& ticket, const AppLocalizations& l10n);
// Newest first: the thread's list lays them out from the bottom up. A message without an id is
// keyed by its place.
std::vector<BubbleRow> bubbleRowsOf(const gateway::GatewayTicket& ticket,
                                    const AppLocalizations& l10n);

// Characters as the user counts them (code points, not UTF-16 units).
int characterCount(const QString& text);
// The catalog's text when the subject or a message is longer than its cap, else empty.
QString subjectCapText(const QString& trimmed, const AppLocalizations& l10n);
QString messageCapText(const QString& trimmed, const AppLocalizations& l10n);

}  // namespace tw::support

Q_DECLARE_METATYPE(tw::gateway::GatewayTicket)
