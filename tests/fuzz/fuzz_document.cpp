// The document file reader on arbitrary bytes. A read that fails must leave the open document
// exactly as it was; one that succeeds must give a document that stores and reads back to the
// same bytes (once its tiles have the layout the program writes: an older layout is converted
// by the open path first).
#include "document/document_file.h"
#include "document/pavelor_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "support/fixture_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct OpenDocument {
    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
    std::vector<uint8_t> before;
    DocumentSettings settings;

    OpenDocument() {
        SetCurrentProfile(&profile);
        SetProgramFolder(QStringLiteral("/nonexistent/"));
        doc = std::make_unique<CPavelorDoc>();
        // An open design of 2 x 2 tiles with a customer, as a later file would replace it.
        doc->columns = doc->rows = 2;
        doc->undoRaster.Create(0, 8, 8);
        doc->undoRaster.FillBytes(5);
        doc->customer.name = QStringLiteral("before");
        doc->zoom = 12;
        before = Stored(*doc);
        settings = doc->settings;
    }
    void Check() const {
        if (Stored(*doc) != before || !(doc->settings == settings)) std::abort();
    }
    void Restore() {
        MemorySource source(before);
        CArchive archive(source);
        doc->Serialize(archive);
        Check();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenDocument open;
    MemorySource source(data, size);
    CArchive archive(source);
    try {
        open.doc->Serialize(archive);
    } catch (const ArchiveError&) {
        open.Check();
        return 0;
    }
    if (RecordSizeOfVersion(open.doc->fileVersion) == 4) {
        const std::vector<uint8_t> written = Stored(*open.doc);
        MemorySource back(written);
        CArchive reader(back);
        open.doc->Serialize(reader);
        if (Stored(*open.doc) != written) std::abort();
    }
    open.Restore();
    return 0;
}
