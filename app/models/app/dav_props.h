// DAVProps: the WebDAV backup target; the password is held plain and stored scrambled.
#pragma once

#include <string>

#include "models/app/dav_password.h"
#include "record/record.h"

namespace tw {

struct DAVProps {
  std::string uri;
  std::string user;
  std::string password;  // plain in memory; never shown in a text form
  std::string fileName = "backup.zip";

  bool operator==(const DAVProps&) const = default;

  static constexpr std::string_view recordName = "DAVProps";
  template <class Self = DAVProps>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("uri", &Self::uri).required(), field("user", &Self::user).required(),
        field("password", &Self::password)
            .readWith([](const Json& j) { return decodeDavPassword(readValue<std::string>(j)); })
            .writeWith([](const std::string& p) { return Json(encodeDavPassword(p)); })
            .masked(),
        field("fileName", &Self::fileName));
    return table;
  }
};

}  // namespace tw
