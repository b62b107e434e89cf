#include "gateway/gateway_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace tw::gateway {
namespace {

using namespace std::chrono;

bool digits(std::string_view s, std::size_t pos, std::size_t count, int& out)
{
    if (pos + count > s.size())
        return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::optional<UtcTime> parseIsoTime(std::string_view s)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::size_t p = 0;
    bool negativeYear = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        negativeYear = s[p] == '-';
        ++p;
    }
    std::size_t yearDigits = 0;
    while (p + yearDigits < s.size() && std::isdigit(static_cast<unsigned char>(s[p + yearDigits])))
        ++yearDigits;
    if (yearDigits < 4 || yearDigits > 6 || !digits(s, p, yearDigits, year))
        return std::nullopt;
    p += yearDigits;
    if (negativeYear)
        year = -year;
    if (p < s.size() && s[p] == '-')
        ++p;
    if (!digits(s, p, 2, month))
        return std::nullopt;
    p += 2;
    if (p < s.size() && s[p] == '-')
        ++p;
    if (!digits(s, p, 2, day))
        return std::nullopt;
    p += 2;
    long long micros = 0;
    bool hasZone = false;
    int offsetMinutes = 0;
    if (p < s.size() && (s[p] == 'T' || s[p] == 't' || s[p] == ' ')) {
        ++p;
        if (!digits(s, p, 2, hour))
            return std::nullopt;
        p += 2;
        if (p < s.size() && s[p] == ':')
            ++p;
        if (!digits(s, p, 2, minute))
            return std::nullopt;
        p += 2;
        if (p < s.size() && (s[p] == ':' || std::isdigit(static_cast<unsigned char>(s[p])))) {
            if (s[p] == ':')
                ++p;
            if (!digits(s, p, 2, second))
                return std::nullopt;
            p += 2;
            if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
                ++p;
                long long scale = 100000;
                std::size_t n = 0;
                while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
                    if (scale > 0) {
                        micros += (s[p] - '0') * scale;
                        scale /= 10;
                    }
                    ++p;
                    ++n;
                }
                if (n == 0)
                    return std::nullopt;
            }
        }
        if (p < s.size() && (s[p] == 'Z' || s[p] == 'z')) {
            hasZone = true;
            ++p;
        } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
            const int sign = s[p] == '-' ? -1 : 1;
            ++p;
            int oh = 0, om = 0;
            if (!digits(s, p, 2, oh))
                return std::nullopt;
            p += 2;
            if (p < s.size() && s[p] == ':')
                ++p;
            if (p < s.size()) {
                if (!digits(s, p, 2, om))
                    return std::nullopt;
                p += 2;
            }
            hasZone = true;
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (p != s.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 59)
        return std::nullopt;
    if (hasZone) {
        // Days overflow like the ISO reader of the protocol's origin: only ranges are checked.
        const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{1}};
        const auto t = date + days{day - 1} + hours{hour} + minutes{minute} + std::chrono::seconds{second} +
                       microseconds{micros} - minutes{offsetMinutes};
        return time_point_cast<microseconds>(t);
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t local = std::mktime(&tm);
    if (local == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31))
        return std::nullopt;
    return UtcTime(microseconds(static_cast<long long>(local) * 1000000 + micros));
}

std::string formatIsoUtc(UtcTime time)
{
    const auto dayPoint = floor<days>(time);
    const year_month_day ymd(dayPoint);
    const auto rest = time - dayPoint;
    const auto h = duration_cast<hours>(rest);
    const auto m = duration_cast<minutes>(rest - h);
    const auto sec = duration_cast<std::chrono::seconds>(rest - h - m);
    const long long us = (rest - h - m - sec).count();
    char buf[64];
    const int y = static_cast<int>(ymd.year());
    if (us % 1000 == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02lld.%03lldZ", y, static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()), static_cast<int>(m.count()),
                      static_cast<long long>(sec.count()), us / 1000);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02lld.%06lldZ", y, static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()), static_cast<int>(m.count()),
                      static_cast<long long>(sec.count()), us);
    return buf;
}

UtcTime fromUnixSeconds(long long seconds) { return UtcTime(std::chrono::seconds(seconds)); }

long long toUnixSeconds(UtcTime time) { return floor<std::chrono::seconds>(time).time_since_epoch().count(); }

UtcTime systemUtcNow() { return time_point_cast<microseconds>(system_clock::now()); }

}  // namespace tw::gateway
