// The commands of files beside the design: the tile palette files of the Palette menu (new,
// open, save, the list of the Palettes folder).
#pragma once

class CMainFrame;
class CPavelorDoc;

void BindFileCommands(CMainFrame& frame, CPavelorDoc& doc);
