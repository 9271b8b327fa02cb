/*
 * Binds the document's blend confirmation to its own keep-blend question.
 */
#include "view/frame/blend_commands.h"

#include "document/pavelor_doc.h"

void BindBlendCommands(CPavelorDoc& doc) {
    doc.confirmBlend = [&doc] { return doc.AskKeepBlend(); };
}
