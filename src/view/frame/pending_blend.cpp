/*
 * Points the document's blend confirmation at the document's own keep-blend question.
 */
#include "view/frame/pending_blend.h"

#include "document/pavelor_doc.h"

void BindBlendCommands(CPavelorDoc& doc) {
    doc.confirmBlend = [&doc] { return doc.AskKeepBlend(); };
}
