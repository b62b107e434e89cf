// Display texts: traffic amounts, dates and times, durations, compact numbers, money, file names.
#pragma once

#include "models/app/date_time.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// A traffic amount split into its number and unit texts (the shape of the App's TrafficShow).
struct TrafficText {
  std::string value;
  std::string unit;
  std::string show() const { return value + unit; }
  bool operator==(const TrafficText&) const = default;
};

// The unit label after dividing by 1024 while >= 1024, at most four times: B KB MB GB TB.
// shortTraffic: the whole-number value and " " + unit; traffic: fixed(value) and the bare unit.
TrafficText shortTraffic(double bytes);
TrafficText traffic(double bytes);

// One decimal (ties away from zero), then trailing zeros and a trailing point removed.
std::string fixed(double value);

// Local time: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", " HH:MM:SS".
std::string show(const QDateTime& time);
std::string showFull(const QDateTime& time);
std::string showTime(const QDateTime& time);
std::string show(DateTime time);
std::string showFull(DateTime time);
std::string showTime(DateTime time);

// HH:MM:SS, at least two hour digits; "00:00:00" for none; "999:59:59" from 1000 hours on.
std::string getTimeText(std::optional<int64_t> milliseconds);

// The number in the locale's short compact form: "1.2K", "12K", "1.5M" in English, "1,2 k" in
// French, "1.2万" in Chinese. Without a locale, the current one of the message catalogs.
std::string compact(double number, std::string_view localeName);
std::string compact(double number);

// Cents as a price: "¥12.34", "$", "€", "£" for CNY USD EUR GBP; else "12.34 XYZ"; else "12.34".
std::string formatMoney(int64_t cents, const std::string& currency);

// "Tarnwick_YYYY-MM-DD.log" and "Tarnwick_backup_YYYY-MM-DD.zip" for the given local day.
std::string logFileName(const QDateTime& now = QDateTime::currentDateTime());
std::string getBackupFileName(const QDateTime& now = QDateTime::currentDateTime());

}  // namespace tw
