// The picture reader on arbitrary bytes, and the quantiser on whatever small picture it
// decodes. The first byte chooses the file name's extension (so the kinds without a signature
// are reached too); the rest is the file.
//
// Each input stays cheap: the pixel limit is small, so that a header claiming more is refused
// before any pixel is decoded (the reader checks the header first), the library runs on one
// thread, and only pictures of a few hundred pixels go on to the quantiser. A PSD file's header
// gives the number of its layers, for each of which the decoder allocates and clears a record
// of 1.3 KB before it reads any: up to 32,767 of them, 42 MB for a file of a few bytes. The
// library's limit on the length of a picture list refuses more than 64 (a layered seed has a
// few). The image library allocates and clears large records for every read (its read
// options, its picture, its pixel cache): with the address sanitizer's default quarantine of
// 256 MB each of them lands on fresh pages, which costs more than the decoding itself. A
// quarantine of 4 MB reuses warm memory and still holds every block freed during the last few
// inputs. The sanitizer also fills the first 4 KB of every new block, which the library clears
// again at once; 256 bytes cover the records of this code. Some decoders ask for a buffer of
// the size a chunk header claims (up to 2 GB for a PNG chunk) and use a few bytes of it: free
// for the system, which maps pages as they are touched, but the sanitizer clears its shadow of
// the whole block. Requests past 256 MB fail here as they would on a machine without the
// memory, and the reader must then refuse the picture.
//
// Pictures this small take the quantiser's list of occupied bins; one in 256 of them, chosen
// by its bytes, is also quantised on the whole cube of bins, whose fixed cost (11 MB made and
// summed, on fresh pages under the sanitizer) is that of some hundred small inputs, and the
// two results must be the same.
#include "platform/imaging/imaging.h"
#include "platform/imaging/quantise.h"

#include <Magick++.h>

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kNames[] = {"",      "p.jpg", "p.bmp", "p.tif", "p.pcx",
                              "p.psd", "p.pcd", "p.png", "p.tga", "p.wbmp"};

// 64 x 64 pixels: past every seed. A damaged picture of many more pixels is slow to decode
// (its decoder reports each lost row) and reaches nothing new.
constexpr int64_t kPixelLimit = int64_t(1) << 12;
// The quantiser's every path (exact colours, the variance split, the nearest colours) is
// reached by pictures of a few hundred pixels; so few pixels occupy few enough bins for the
// list of bins, which the fuzzer holds equal to the cube.
constexpr int64_t kQuantisedPixels = 512;
static_assert(kQuantisedPixels <= kBinListBins);

// FNV-1a over the input: which inputs are also quantised on the cube.
uint32_t Hash(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

}  // namespace

extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4:max_malloc_fill_size=256:max_allocation_size_mb=256:"
           "allocator_may_return_null=1";
}

// A picture that goes on to the variance split and the nearest colours costs 30 to 40 times an
// input that stops in the reader, and such pictures bring the most new paths: left alone they
// would take nearly the whole run. libFuzzer reads its flags after this call, so the target
// adds the one that scales each input's share of the mutations by its running time (unless the
// command line gives it).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char scaleByTime[] = "-entropic_scale_per_exec_time=1";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* a) {
            return std::strncmp(a, "-entropic_scale_per_exec_time=", 30) == 0;
        })) {
        arguments.push_back(scaleByTime);
        *argc = int(arguments.size());
        arguments.push_back(nullptr);
        *argv = arguments.data();
    }
    ImagingStartup();
    SetPicturePixelLimit(kPixelLimit);
    Magick::ResourceLimits::thread(1);
    Magick::ResourceLimits::listLength(64);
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
    const int64_t pixels = int64_t(image.width) * image.height;
    if (image.pixels.size() != size_t(pixels) * 3 || pixels > PicturePixelLimit() ||
        image.width != result.declaredWidth || image.height != result.declaredHeight)
        std::abort();
    if (pixels > kQuantisedPixels) return 0;
    const IndexedPicture indexed = QuantisePicture(image.View());
    if (indexed.colourCount < 1 || indexed.colourCount > 256) std::abort();
    for (uint8_t index : indexed.indices) {
        if (index >= indexed.colourCount) std::abort();
    }
    if (Hash(data, size) % 256 == 0) {
        const IndexedPicture onCube = QuantisePictureWith(HistogramForm::Cube, image.View());
        if (onCube.colourCount != indexed.colourCount || onCube.palette != indexed.palette ||
            onCube.indices != indexed.indices)
            std::abort();
    }
    return 0;
}
