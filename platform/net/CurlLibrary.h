// The transfer library behind the FTP and HTTP clients, loaded on first use.
#pragma once

namespace net {

// The run-time name of the library (its interface version 4).
inline constexpr const char* CurlLibraryName = "libcurl.so.4";

// Loads the library if it is not yet loaded; false when it cannot be, and every
// transfer then fails with a message.
bool CurlLibraryAvailable();

} // namespace net
