// The files a design is known by, which the files written beside it must never replace.
#include "document/document_names.h"
#include "document/pavelor_doc.h"
#include "platform/atomic_file.h"

bool CPavelorDoc::IsOwnFile(const QString& target) const {
    // The names count even for a file not written yet; a symbolic link at the target leads
    // the write onto the file it points to.
    for (const QString& own : {path, pathName, documentName, openedFile})
        if (WouldReplace(target, own)) return true;
    return false;
}

bool CPavelorDoc::WouldReplaceSourcePicture(const QString& target) const {
    // A design opened from its own file is saved there; the picture (or older document) it was
    // made from never takes document bytes.
    return !openedFile.isEmpty() && KindOfOpenedFile(openedFile) != OpenedFileKind::Document &&
           WouldReplace(target, openedFile);
}
