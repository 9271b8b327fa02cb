// Command 32836: the design as drawn, at the zoom, into a picture file.
#include "document/pavelor_doc.h"

void CPavelorDoc::OnExportDesign() {}
