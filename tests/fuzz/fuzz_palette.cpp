// The palette reader on arbitrary bytes: the first byte chooses the document version the
// record is read with (a palette file is read as version 23). A failed read must leave the
// palette exactly as it was.
#include "model/palette/palette.h"
#include "platform/archive.h"
#include "support/fixture_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int kVersions[] = {19, 20, 21, 22, 23};
    const int version = kVersions[data[0] % 5];
    auto prepare = [](C2Palette& p) {
        p.name = QStringLiteral("before");
        p.colours[3] = PaletteEntry{1, 2, 3, 0};
    };
    static const std::vector<uint8_t> before = [&] {
        C2Palette p;
        prepare(p);
        return Stored(p);
    }();
    C2Palette palette;
    prepare(palette);
    MemorySource source(data + 1, size - 1);
    CArchive ar(source);
    try {
        palette.SerializeWithVersion(ar, version);
    } catch (const ArchiveError&) {
        if (Stored(palette) != before) std::abort();
        return 0;
    }
    // What was read can be written and read back to the same record.
    const std::vector<uint8_t> written = Stored(palette);
    C2Palette again;
    MemorySource back(written);
    CArchive reader(back);
    again.SerializeWithVersion(reader, 23);
    if (Stored(again) != written) std::abort();
    return 0;
}
