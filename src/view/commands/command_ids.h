// The program's command ids: what a menu item, a tool-bar button or a key sends. The values
// are those of the program's resources; the framework-style ids (576xx, 614xx) keep the
// values of the standard commands they stand for.
#pragma once

namespace CommandId {

// File menu.
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int ImportPicture = 33039;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int ExportDesign = 32836;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int Preferences = 32907;
inline constexpr int RecentFileFirst = 57616;  // 4 entries, 57616 to 57619
inline constexpr int RecentFileCount = 4;
inline constexpr int AppExit = 57665;

// Edit menu.
inline constexpr int Undo = 32771;
inline constexpr int EditCopy = 57634;
inline constexpr int EditPaste = 57637;
inline constexpr int MirrorHorizontal = 32777;
inline constexpr int MirrorVertical = 32776;
inline constexpr int AddRowsColumns = 32783;
inline constexpr int DeleteRowsColumns = 32784;

// Processing menu.
inline constexpr int Resize = 32772;
inline constexpr int ColourReduction = 32774;
inline constexpr int Smoothing = 32775;
inline constexpr int TriangleGeneration = 32950;

// Palette menu. The palette-file items take one id each from PaletteFileFirst on.
inline constexpr int ShowTilePalette = 32942;
inline constexpr int ShowDesignPalette = 32943;
inline constexpr int HidePalettes = 32944;
inline constexpr int OverlayMarks = 32954;
inline constexpr int TexturedTiles = 33030;
inline constexpr int NewTilePalette = 32888;
inline constexpr int PaletteFileFirst = 31923;  // 32 items, 31923 to 31954
inline constexpr int PaletteFileCount = 32;

// Paving menu.
inline constexpr int PatternSquares = 33065;
inline constexpr int PatternSquares45 = 33066;
inline constexpr int PatternCircles = 33067;
inline constexpr int PatternTriangles = 33068;
inline constexpr int PatternHexagons = 33069;
inline constexpr int PatternScales1 = 33070;
inline constexpr int PatternScales2 = 33071;
inline constexpr int PatternCrossedJoints = 33072;

// Design menu.
inline constexpr int Configuration = 32778;
inline constexpr int Information = 32829;
inline constexpr int DisplayColours = 32891;
inline constexpr int DisplaySymbols = 32892;
inline constexpr int DisplayColoursAndSymbols = 32893;
inline constexpr int PrintGrids = 32780;
inline constexpr int OrderForm = 32792;

// Language menu: 130 to 152, each item's UI text id equal to its command id; 133 is unused.
inline constexpr int LanguageFirst = 130;
inline constexpr int LanguageLast = 152;
inline constexpr int LanguageFrench = 130;
inline constexpr int LanguageEnglish = 131;
inline constexpr int LanguageSpanish = 149;

// Help menu.
inline constexpr int HelpTopics = 57667;
inline constexpr int OrderingHelp = 32995;
inline constexpr int UserForums = 32973;
inline constexpr int WebSite = 61460;
inline constexpr int About = 57664;

// Display switches of the tool bar.
inline constexpr int ZoomIn = 32785;
inline constexpr int ZoomOut = 32781;
inline constexpr int ToggleJoints = 32789;
inline constexpr int TogglePlates = 32790;
inline constexpr int ToggleRulers = 32911;

// Editing tools.
inline constexpr int ToolSelection = 32904;
inline constexpr int ToolMeasureWidth = 32905;
inline constexpr int ToolMeasureHeight = 32906;
inline constexpr int ToolFill = 32912;
inline constexpr int ToolEraser = 32914;
inline constexpr int ToolNone = 32916;
inline constexpr int ToolRecolour = 32948;
inline constexpr int ToolRemoveRestore = 33011;
inline constexpr int ToolBlend = 33012;
inline constexpr int ToolCutWhole = 33060;
inline constexpr int ToolCutHalves = 33061;
inline constexpr int ToolCutDiagonal = 33062;
inline constexpr int ToolCutQuarters = 33063;
inline constexpr int ToolCutTriangles = 33064;
inline constexpr int ToolTexture = 33096;
inline constexpr int TextTool = 32828;

// Palette bar buttons: 30 swatches, then the previous-page and the next-page arrow.
inline constexpr int DesignPaletteButtonFirst = 32793;  // 32793 to 32824
inline constexpr int TilePaletteButtonFirst = 57346;    // 57346 to 57377
inline constexpr int PaletteButtonCount = 32;

// Commands without a menu item, button or key of their own.
inline constexpr int DeleteGalleryItem = 32834;
inline constexpr int OpenTilePaletteFile = 32842;
inline constexpr int SaveTilePalette = 32843;
inline constexpr int BlendCurveTables = 33032;  // a maker's tool, not built: no command
inline constexpr int FilePrintDirect = 57608;
inline constexpr int ContextHelp = 57669;
inline constexpr int Help = 57670;
inline constexpr int DefaultHelp = 57671;

// Ids kept without a use: 32835 and 32959 reach an empty handler, 32918 is sent by the Insert
// key and reaches none, 32971 and 32972 have texts (170, 171) and nothing else.
inline constexpr int Reserved32835 = 32835;
inline constexpr int Reserved32959 = 32959;
inline constexpr int InsertKey = 32918;
inline constexpr int Reserved32971 = 32971;
inline constexpr int Reserved32972 = 32972;

}  // namespace CommandId
