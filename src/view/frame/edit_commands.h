// The document's editing commands on the main window: zoom, display modes, rulers, copy,
// paste, mirrors, resize, rows and columns, and the text tool.
#pragma once

class CMainFrame;
class CPavelorDoc;

void BindEditCommands(CMainFrame& frame, CPavelorDoc& doc);
