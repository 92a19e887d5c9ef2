#pragma once
// Windows-1252, the 8-bit code page of composition files, the figure library and the log.

#include <string>
#include <string_view>

namespace base {

// UTF-8 to Windows-1252; a character outside the code page becomes "?". Invalid UTF-8
// bytes are taken as Windows-1252 bytes already.
std::string Utf8ZuCp1252(std::string_view utf8);

// Windows-1252 to UTF-8; the five unassigned codes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become the
// C1 control characters of the same number, which Utf8ZuCp1252 turns back into those bytes.
std::string Cp1252ZuUtf8(std::string_view cp1252);

}  // namespace base
