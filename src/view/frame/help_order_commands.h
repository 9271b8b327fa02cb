// The document's help, web, gallery and order commands bound to the main frame.
#pragma once

class CMainFrame;
class CPavelorDoc;

void BindHelpOrderCommands(CMainFrame& frame, CPavelorDoc& doc);
