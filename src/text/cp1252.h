// The program's texts are Windows-1252 bytes (the degree sign is the byte
// 0xB0); the world outside speaks UTF-8. These convert at every boundary:
// the settings file, the terminal, the desktop's widgets and JSON.
#pragma once

#include <string>
#include <string_view>

// Every byte becomes its Unicode character in UTF-8. The five bytes that
// Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the C1
// controls of the same value, so the conversion is reversible.
std::string Cp1252ToUtf8(std::string_view text);

// Valid UTF-8 becomes Windows-1252; a character that has no Windows-1252 byte
// becomes '?'. A byte that does not start valid UTF-8 is taken as a
// Windows-1252 byte as it stands, so a file saved in that code page by hand
// still reads as its author meant.
std::string Utf8ToCp1252(std::string_view text);
