/*
 * Builds display rows from ticket records and the catalog's texts, and keeps no state. Both kinds
 * of row get their label from withDate, and both cap checks count with characterCount.
 */
#include "views/support/support_rows.h"

#include "base/display_format.h"
#include "base/text_ext.h"
#include "l10n/app_localizations.h"

namespace tw::support {

namespace {

std::string withDate(QString label, const std::optional<gateway::UtcTime>& time) {
  // The date stays in reading order inside right-to-left text.
  if (time) label += QStringLiteral(" · ") + QString::fromStdString(ltr(show(*time)));
  return label.toStdString();
}

QString statusWord(const gateway::GatewayTicket& t, const AppLocalizations& l10n) {
  // Closed wins over replied, so an answered ticket that was closed reads as closed.
  if (!t.open) return l10n.supportClosed();
  return t.replied ? l10n.supportReplied() : l10n.supportWaiting();
}

}  // namespace

TicketRow ticketRowOf(const gateway::GatewayTicket& ticket, const AppLocalizations& l10n) {
  TicketRow row;
  row.id = ticket.id;
  row.subject = ticket.subject;
  // The last update is preferred to the creation time; with neither, the status word stands alone.
  row.subtitle =
      withDate(statusWord(ticket, l10n), ticket.updatedAt ? ticket.updatedAt : ticket.createdAt);
  row.badge = ticket.open && ticket.replied;
  return row;
}

std::vector<BubbleRow> bubbleRowsOf(const gateway::GatewayTicket& ticket,
                                    const AppLocalizations& l10n) {
  std::vector<BubbleRow> rows;
  rows.reserve(ticket.messages.size());
  // The test comes before the decrement, so the unsigned index is safe to count down: three
  // messages give 2, 1, 0, and an empty thread gives no pass.
  for (std::size_t i = ticket.messages.size(); i-- > 0;) {
    const gateway::TicketMessage& m = ticket.messages[i];
    BubbleRow row;
    // Uses the place in the ticket, not in the reversed rows, so "#0" stays with the same message
    // when newer ones are appended.
    row.id = m.id.empty() ? "#" + std::to_string(i) : m.id;
    row.own = !m.fromStaff;
    row.header = withDate(row.own ? l10n.supportMe() : l10n.supportStaff(), m.createdAt);
    row.body = m.body;
    for (const gateway::TicketAttachment& a : m.attachments) row.attachments.push_back(a.filename);
    rows.push_back(std::move(row));
  }
  return rows;
}

// An emoji outside the basic plane is two units in size() but one here: 119 letters and one such
// emoji make 120 and pass the subject cap.
int characterCount(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

QString subjectCapText(const QString& trimmed, const AppLocalizations& l10n) {
  return characterCount(trimmed) > kSubjectCap ? l10n.supportSubjectTooLong(kSubjectCap)
                                               : QString();
}

QString messageCapText(const QString& trimmed, const AppLocalizations& l10n) {
  return characterCount(trimmed) > kMessageCap ? l10n.supportMessageTooLong(kMessageCap)
                                               : QString();
}

}  // namespace tw::support
