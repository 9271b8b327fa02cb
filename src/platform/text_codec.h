// The ANSI code page of the files this program reads: Windows-1252.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Decodes Windows-1252 bytes. The five bytes that code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same value, as Windows does.
QString DecodeWindows1252(const uint8_t* bytes, size_t size);
