// Share links: proxy definitions to and from the ss, vmess, vless, trojan, hysteria2, socks5 and
// http forms.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace standin {

// One link for a definition; the empty text for a type that has no link form or a definition
// missing what the link needs.
std::string encodeShareLink(const nlohmann::ordered_json& definition);

// Every proxy the text holds: links separated by white space, or a base64 block of them.
// Links the core cannot read are skipped. Names repeat only with a " 2", " 3" suffix.
std::vector<nlohmann::ordered_json> decodeShareLinks(const std::string& text);

}  // namespace standin
