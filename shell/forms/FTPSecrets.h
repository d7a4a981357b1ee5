#pragma once
// FTP passwords in the desktop's secret store, one entry per server name; they
// are never written to the registry. Every call waits for the store's answer.
// Texts are Windows-1250.
#include <optional>
#include <string>

namespace ftpsecrets {

// False when no secret store answered: the password is then not kept.
bool Store(const std::string& server, const std::string& password);
// The stored password; nullopt when there is none or no store answered.
std::optional<std::string> Load(const std::string& server);
// True when no password is left under the name.
bool Remove(const std::string& server);
// The password of a renamed server follows it; true when nothing was lost.
bool Rename(const std::string& from, const std::string& to);

} // namespace ftpsecrets
