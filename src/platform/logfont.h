// A font description in the 92-byte layout that document and palette files store: five 32-bit
// integers, eight bytes and a face name of 32 UTF-16 units (terminated when shorter).
#pragma once

#include <QString>

#include <cstdint>

struct LogFontRecord {
    int32_t lfHeight = 0;  // negative: character height; positive: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};

    // Every field alike.
    friend bool operator==(const LogFontRecord&, const LogFontRecord&) = default;

    static constexpr int kFaceNameLength = 32;
    static constexpr int kStoredSize = 92;

    // The face name up to its terminator (or all 32 units when there is none).
    QString FaceName() const;
    // Sets the face name, cut to 31 units so that it always stays terminated.
    void SetFaceName(const QString& name);
};
