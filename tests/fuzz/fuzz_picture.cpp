// The picture reader on arbitrary bytes, and the quantiser on whatever it decodes. The first
// byte chooses the file name's extension (so the kinds without a signature are reached too);
// the rest is the file.
#include "platform/imaging/imaging.h"

#include <Magick++.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kNames[] = {"",      "p.jpg", "p.bmp", "p.tif", "p.pcx",
                              "p.psd", "p.pcd", "p.png", "p.tga", "p.wbmp"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ImagingStartup();
    // Small pictures only, so that every input decodes in milliseconds.
    SetPicturePixelLimit(int64_t(1) << 20);
    Magick::ResourceLimits::thread(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString name = QString::fromLatin1(kNames[data[0] % std::size(kNames)]);
    const PictureReadResult result = DecodePicture(data + 1, size - 1, name);
    if (!result.Ok()) {
        if (!result.image.IsEmpty()) std::abort();  // a failure gives no picture
        return 0;
    }
    const RgbImage& image = result.image;
    if (image.pixels.size() != size_t(image.width) * size_t(image.height) * 3 ||
        int64_t(image.width) * image.height > PicturePixelLimit())
        std::abort();
    const IndexedPicture indexed = QuantisePicture(image.View());
    for (uint8_t index : indexed.indices) {
        if (index >= indexed.colourCount) std::abort();
    }
    return 0;
}
