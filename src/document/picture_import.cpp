/*
 * Works out the limits a picture must respect to be imported as a design, and the message shown
 * when a read fails. ImportPictureLimits takes its side and tile limits from the document's
 * limits. PictureImportFailure joins a heading, the path and a reason picked from the reader's
 * error. A too-large picture is told apart by whether a size was declared and whether that size
 * fits.
 */
#include "document/picture_import.h"

#include "document/document_limits.h"
#include "model/text/text_table.h"

namespace {

constexpr int kTextCannotReadPicture = 908;
constexpr int kTextDamaged = 3000;
constexpr int kTextUnknownKind = 3001;
constexpr int kTextTooLargeOfSize = 3002;
constexpr int kTextTooLarge = 3003;
constexpr int kTextEmpty = 3004;
constexpr int kTextCannotOpen = 3005;
constexpr int kTextNoMemory = 3006;

// A size counts as declared only when both sides are positive; a zero on either side means no size
// is known.
bool Declared(const PictureReadResult& read) {
    return read.declaredWidth > 0 && read.declaredHeight > 0;
}

bool DeclaredWithinLimits(const PictureReadResult& read) {
    // The product is taken in 64 bits: 50000 by 50000 gives 2500000000, beyond a 32-bit int, and
    // still compares correctly with the pixel limit.
    return read.declaredWidth <= read.limits.side && read.declaredHeight <= read.limits.side &&
           int64_t(read.declaredWidth) * read.declaredHeight <= read.limits.pixels;
}

QString Reason(const PictureReadResult& read) {
    switch (read.error) {
        case PictureError::CannotOpen:
            return LoadText(kTextCannotOpen);
        case PictureError::Empty:
            return LoadText(kTextEmpty);
        case PictureError::UnknownKind:
            return LoadText(kTextUnknownKind);
        case PictureError::TooLarge:
            // Within the limits, the picture found no memory to be decoded or laid in tiles.
            if (Declared(read) && DeclaredWithinLimits(read))
                return LoadText(kTextNoMemory).arg(read.declaredWidth).arg(read.declaredHeight);
            // Declared but beyond the limits: the message gives the declared width and height,
            // then the side and pixel limits.
            if (Declared(read))
                return LoadText(kTextTooLargeOfSize)
                    .arg(read.declaredWidth)
                    .arg(read.declaredHeight)
                    .arg(read.limits.side)
                    .arg(read.limits.pixels);
            // No size was declared, so only the two limits can be shown.
            return LoadText(kTextTooLarge).arg(read.limits.side).arg(read.limits.pixels);
        // Damaged, None and any value the switch does not name all end on the damaged text below.
        case PictureError::Damaged:
        case PictureError::None:
            break;
    }
    return LoadText(kTextDamaged);
}

}  // namespace

PictureLimits ImportPictureLimits() {
    return {kMaxDesignSide, kMaxDesignTiles};
}

QString PictureImportFailure(const QString& path, const PictureReadResult& read) {
    return QStringLiteral("%1 : %2\n%3").arg(LoadText(kTextCannotReadPicture), path, Reason(read));
}
