// Telling a picture's kind from its signature or its name, and which kinds the image library
// here decodes.
#include "platform/imaging/picture_kind.h"

#include "platform/imaging/imaging_internal.h"

#include <Magick++.h>

#include <QFileInfo>

#include <array>
#include <cstring>

namespace {

// Each kind's name for the image library and the file-name suffixes taken as that kind; the
// suffixes are compared with a lower-cased suffix, so "JPG" matches "jpg".
struct KindInfo {
    PictureKind kind;
    const char* coder;
    std::array<const char*, 4> extensions;  // lower case, unused slots null
};

// PictureKindCoder reads this table by the kind's enum value, so each entry must sit at the
// position equal to its kind's value.
constexpr std::array<KindInfo, kPictureKindCount> kKinds = {{
    {PictureKind::Jpeg, "JPEG", {"jpg", "jpeg", "jpe", "jfif"}},
    {PictureKind::Bmp, "BMP", {"bmp", "dib", nullptr, nullptr}},
    {PictureKind::Tiff, "TIFF", {"tif", "tiff", nullptr, nullptr}},
    {PictureKind::Pcx, "PCX", {"pcx", nullptr, nullptr, nullptr}},
    {PictureKind::Psd, "PSD", {"psd", nullptr, nullptr, nullptr}},
    {PictureKind::PhotoCd, "PCD", {"pcd", nullptr, nullptr, nullptr}},
    {PictureKind::Png, "PNG", {"png", nullptr, nullptr, nullptr}},
    {PictureKind::Targa, "TGA", {"tga", "icb", "vda", "vst"}},
    {PictureKind::Wbmp, "WBMP", {"wbmp", "wbm", nullptr, nullptr}},
}};

// The length is checked before memcmp, so a short buffer gives false without a read past its end;
// at offset 2048 with 4 bytes, at least 2052 bytes are needed.
bool StartsWith(const uint8_t* bytes, size_t size, size_t offset, const char* magic,
                size_t length) {
    return size >= offset + length && std::memcmp(bytes + offset, magic, length) == 0;
}

// Kinds whose first bytes say what they are.
std::optional<PictureKind> KindFromSignature(const uint8_t* b, size_t n) {
    // The first signature that matches wins, so the order of these checks matters.
    if (StartsWith(b, n, 0, "\xFF\xD8\xFF", 3)) return PictureKind::Jpeg;
    if (StartsWith(b, n, 0, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::Png;
    if (StartsWith(b, n, 0, "BM", 2)) return PictureKind::Bmp;
    if (StartsWith(b, n, 0, "II*\0", 4) || StartsWith(b, n, 0, "MM\0*", 4) ||
        StartsWith(b, n, 0, "II+\0", 4) || StartsWith(b, n, 0, "MM\0+", 4))
        return PictureKind::Tiff;
    if (StartsWith(b, n, 0, "8BPS", 4)) return PictureKind::Psd;
    if (StartsWith(b, n, 2048, "PCD_", 4)) return PictureKind::PhotoCd;
    return std::nullopt;
}

// QFileInfo gives the text after the last dot; a name with no suffix gives nothing.
std::optional<PictureKind> KindFromExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty()) return std::nullopt;
    for (const KindInfo& info : kKinds) {
        for (const char* extension : info.extensions) {
            if (extension != nullptr && suffix == QLatin1String(extension)) return info.kind;
        }
    }
    return std::nullopt;
}

// A PCX header: the maker byte, a known version, no or run-length encoding, 1 to 8 bits.
bool LooksLikePcx(const uint8_t* b, size_t n) {
    // Fewer than 128 bytes, a version above 5 or equal to 1, or a third byte above 1 is rejected.
    if (n < 128 || b[0] != 0x0A || b[1] > 5 || b[1] == 1 || b[2] > 1) return false;
    return b[3] == 1 || b[3] == 2 || b[3] == 4 || b[3] == 8;
}

}  // namespace

// The kind is not range-checked: it must be a valid value below kPictureKindCount.
const char* PictureKindCoder(PictureKind kind) {
    return kKinds[size_t(kind)].coder;
}

bool CanReadPictureKind(PictureKind kind) {
    // The decoders the library has do not change while the program runs: asked once.
    static const std::array<bool, kPictureKindCount> readable = [] {
        // The library is started before its coders are asked about; a coder that throws counts as
        // not readable.
        EnsureImagingStarted();
        std::array<bool, kPictureKindCount> kinds{};
        for (const KindInfo& info : kKinds) {
            try {
                kinds[size_t(info.kind)] = Magick::CoderInfo(info.coder).isReadable();
            } catch (const std::exception&) {
                kinds[size_t(info.kind)] = false;
            }
        }
        return kinds;
    }();
    return readable[size_t(kind)];
}

// Width and height are returned as read, with no check for zero.
std::optional<std::pair<uint32_t, uint32_t>> PngDeclaredSize(const uint8_t* bytes, size_t size) {
    // The signature, then the header chunk: its length 13, its type, width and height.
    if (!StartsWith(bytes, size, 0, "\x89PNG\r\n\x1A\n", 8) ||
        !StartsWith(bytes, size, 8, "\0\0\0\x0DIHDR", 8) || size < 24)
        return std::nullopt;
    const auto bigEndian = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
    };
    // The width is at byte 16 and the height at byte 20, each read most significant byte first;
    // the size check guarantees both lie inside the buffer.
    return std::pair{bigEndian(16), bigEndian(20)};
}

// The signature beats the name, and the name beats the PCX guess: a PNG-signed file named "x.bmp"
// is PNG, and the loose PCX test only decides files that neither settles.
std::optional<PictureKind> DetectPictureKind(const uint8_t* bytes, size_t size,
                                             const QString& fileName) {
    if (const auto kind = KindFromSignature(bytes, size)) return kind;
    if (const auto kind = KindFromExtension(fileName)) return kind;
    if (LooksLikePcx(bytes, size)) return PictureKind::Pcx;
    return std::nullopt;
}
