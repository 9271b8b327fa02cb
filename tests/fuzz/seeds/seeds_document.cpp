#include "seed_writer.h"
#include "support/fixture_document.h"

FUZZ_SEEDS(fuzz_document) {
    for (int version = 19; version <= 23; ++version) {
        DocumentFileSpec spec = DistinctDocumentSpec(version);
        spec.palette.colours.resize(1);
        seeds.Add(BuildDocumentFile(spec));
    }
    // A document without a design, and one cut in its palette record.
    DocumentFileSpec empty;
    empty.columns = 0;
    seeds.Add(BuildDocumentFile(empty));
    const BuiltDocument built = BuildDocument(DistinctDocumentSpec(23));
    seeds.Add(built.bytes.left(built.bytes.size() - 200));
}
