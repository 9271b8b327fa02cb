// CPavelorDoc, the one document: the design in its tile rasters, its palettes, plates and
// settings, the undo bookkeeping, the blend set-up, the statistics, the texture cache and the
// customer's details. The view, the main frame, the palette bars and the dialogs read and write
// its members directly; the commands are its member functions, in files by role:
//   pavelor_doc.cpp        construction, destruction, the window, the editing-tool reset
//   document_settings.cpp  the profile settings
//   document_file.cpp      the document file (Serialize) and reading one whole
//   document_undo.cpp      Commit, Undo and the undo protocol of the commands
//   document_plates.cpp    plates, the paving-pattern switch, the plate and texture switches
//   document_statistics.cpp  the colour statistics and costs
//   document_save.cpp      Save, Save As and the write of the document file
//   document_textures.cpp  the texture images and the texture scrambling tool
//   order_file.cpp         the order file (XML beside the document file)
#pragma once

#include "document/document_records.h"
#include "document/document_settings.h"
#include "document/document_window.h"
#include "document/texture_images.h"
#include "document/tile_palettes.h"
#include "model/raster/numeric.h"
#include "model/palette/palette.h"
#include "model/plates/plate.h"
#include "model/render/render.h"
#include "model/selection/shape.h"
#include "model/palette/texture_values.h"
#include "model/raster/tile_raster.h"
#include "platform/geometry.h"
#include "platform/logfont.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ByteSink;
class CArchive;
class CGridCtrl;
class PaletteFileDialog;
class CGridCtrl2;
class CMelange;
class QIODevice;
class QUrl;
class SaveFileDialog;
struct DocumentFileFields;
struct DocumentGrids;

// The version of the document file this program writes.
constexpr int kDocumentFileVersion = 23;
// The order marker of the copy saved for an order upload.
constexpr int kOrderMarker = 1966;

class CPavelorDoc {
  public:
    // Reads the settings from the current profile and prepares the imaging library. Without a
    // window the document works headless (NullDocumentWindow).
    explicit CPavelorDoc(DocumentWindow* window = nullptr);
    // Writes the settings back to the current profile and stops the imaging library.
    virtual ~CPavelorDoc();
    CPavelorDoc(const CPavelorDoc&) = delete;
    CPavelorDoc& operator=(const CPavelorDoc&) = delete;

    DocumentWindow& Window() { return *window_; }
    // Attaches the window (not owned); nullptr detaches it.
    void SetWindow(DocumentWindow* window);

    // --- Document operations ---
    // Stores or loads the document file. Loading is all or nothing: it throws ArchiveError on
    // a short, damaged or insane file and then leaves every member as it was.
    void Serialize(CArchive& archive);
    // Reads the document file at path through Serialize. False, with the open-failure message
    // shown, when it cannot be opened, is empty or cannot be read whole; the document is then
    // exactly as it was. The progress, when given, goes through its first readSteps steps as
    // the file is read, and ends before a failure's message.
    bool ReadDocumentFile(const QString& path, ProgressSteps* progress = nullptr,
                          int readSteps = 0);
    // New, open and import, the order file, the palette editor and the textures are defined
    // with the commands they belong to.
    bool OnNewDocument();
    // Opens a document file, an older document or a picture; once opened, the path is the
    // document's path name and its file name the title.
    bool OnOpenDocument(const QString& path);
    // The step before the design is left (closing, opening another, New): a changed design
    // asks whether it is saved (SaveChanges), left unsaved or kept open; a changed tile
    // palette is offered for saving. False, with the design as it was, when the user chose to
    // stay, cancelled the save dialog or the design could not be saved: it is not left. After
    // "leave unsaved" the design is untouched; the caller replaces or releases it.
    bool SaveModified();
    // Whether the design holds a change its file does not: one settled since the last save
    // or open, or one still pending.
    bool HasUnsavedChanges() const;
    // The last change is committed; a changed design is saved, under its own name, or through
    // the save dialog when its name was made from the file read or is the new design's. False
    // when the save dialog was cancelled or the file could not be written.
    bool SaveChanges();
    // Closing the window: SaveModified, then the design's rasters, shapes, plates and
    // textures are released. False, releasing nothing, when SaveModified is.
    bool OnCloseDocument();
    // Save: under the path, or through the save dialog when its file is missing or read-only.
    void OnFileSave();
    // Save As: through the save dialog, proposing a name from the path; true once saved.
    bool OnFileSaveAs();
    bool DoFileSave();
    // Saves under a name, or through the save dialog when none is given; with replace the
    // saved name becomes the document's path and enters the recent-file list. False when the
    // dialog was cancelled or the file could not be written (the user was told; a file at that
    // name is as it was).
    bool DoSave(const QString& name, bool replace);
    // Every view redraws.
    void RefreshViews();
    // Every view redraws after a change that left every tile as it was (the zoom, a display
    // mode) or once the statistics have been counted for the tiles as they are: the next
    // drawing takes the last count.
    void RefreshViewsKeepingCounts();
    // Runs refresh, whose refreshes of the views keep the counts as RefreshViewsKeepingCounts
    // does (it changes no tile).
    void KeepingCounts(const std::function<void()>& refresh);
    // True while such a refresh is under way.
    bool RefreshKeepsCounts() const { return refreshKeepsCounts_; }
    // How many times refreshes keeping the counts were made.
    uint64_t RefreshesKeepingCounts() const { return refreshesKeepingCounts_; }

    // Operations of the document's own: the order file, the palette editor, textures, saving.
    // The order file (order_file.cpp): commits, then writes the design as XML to the path with
    // ".xml" appended; false without a path or when the file could not be written, and then
    // `failure`, when given, receives the system's reason (it stays empty where nothing was
    // tried: no path, or the name leads to the design's own file, which the user is told).
    bool WriteOrderFile(QString* failure = nullptr);
    // Whether a file written at `target` would replace the design's own file or the file it was
    // opened from: the names are compared, and so are the files they lead to once every
    // symbolic link is followed (own_files.cpp).
    bool IsOwnFile(const QString& target) const;
    // Whether saving the design at `target` would replace the picture (or older document) it was
    // made from, by name or through a symbolic link (own_files.cpp).
    bool WouldReplaceSourcePicture(const QString& target) const;
    // The order form and its upload (src/order/order_command.cpp); the document is saved
    // without the order marker when the form closes.
    void OnOrder();
    // Shows the palette editor on the tile palette.
    void EditTilePalette();
    int LoadTexture(const QString& path, CTileRaster* source, CTileRaster* tile, int turns);
    // Takes the palette editor's table into the tile palette: 0 accepted, 1 an empty or blank
    // symbol or reference, 2 a repeated symbol, 3 a price that is not a number of 0 or more
    // (row: the first faulty colour). An accepted table that changed the palette is saved,
    // unless saveIfChanged is false (the caller saves).
    int ApplyTilePaletteGrid(CGridCtrl* grid, int* row, bool saveIfChanged = true);
    int BuildTileTextures(int size);
    void ScrambleTextureFile(const QString& sourcePath, const QString& scrambledPath,
                             const QString& checkPath);
    int ScrambleTextureLibrary();
    // Commits the last change and writes the document file under name, beside it first and
    // then over it; the needs-saving flag is cleared only when the file was written.
    bool SaveDocument(const QString& name);

    // --- Palette editor, blend table, configuration (palette_editor.cpp, configuration.cpp) ---
    // The palette grid, the blend grid and the blend table that shows it: made on first use,
    // they keep their cells between showings.
    CGridCtrl2& PaletteGrid();
    // Shows the palette editor on colours 0 .. count - 1 of a palette, which its table replaces
    // the tile palette with once it is taken; true when OK, Save or Print took it. fromFile:
    // the palette is a file's as it stands, which leaves nothing to save taken unedited.
    bool EditPalette(C2Palette& palette, int count, bool fromFile = false);
    CGridCtrl& BlendGrid();
    CMelange& BlendTable();
    // What the palette editor runs for saving the tile palette file and printing the palette
    // pages (SaveTilePalette and PrintTilePalette unless replaced).
    std::function<void()> saveTilePalette = [this] { SaveTilePalette(); };
    std::function<void()> printTilePalette = [this] { PrintTilePalette(); };
    // Commands 32778 (the design's configuration) and 32907 (the preferences).
    void OnConfiguration();
    void OnPreferences();

    // --- Colour blends (blend/blend_tool.cpp) and the drawing's textures ---
    // The blend tool at a cell of the piece map (4 cells per tile side): the user chooses the
    // colours and confirms the blend table, then the region of the cell is blended step by step
    // and the blend stays pending until the next command. Returns 1.
    int BlendRegionAt(int x, int y, int unused = 0);
    // Fills the blend table and shows it; true when it was confirmed with OK.
    bool ShowBlendDialog();
    // The blend table's grid from the blend set-up.
    void FillBlendGrid();
    // The blend options: 1 after OK (modes, starts, steps, number and direction of the steps
    // taken), 0 otherwise; the percentages are rebuilt from the set-up in both cases.
    int EditBlendOptions();
    // Asks whether the pending blend is kept (the blend question); kMessageOk keeps it.
    int AskKeepBlend();
    // Whether tiles are drawn with their texture images: textured tiles switched on and a tile
    // palette with textures.
    bool TexturesWanted() const;
    // The texture images for a drawing pass: when textures are wanted, the tile images of the
    // design at the drawing's tile size are made and handed to the renderer.
    void PrepareTextures(RenderInputs& in);

    // --- Undo ---
    // Settles the last change: a pending blend is confirmed first (refused, it is undone and
    // 0 is returned); the undo copy becomes the working design. 1 when committed.
    int Commit();
    // Throws the last change away: the working design becomes the undo copy again, with the
    // size, zoom, palette and swatch from before the change.
    void OnEditUndo();
    // Whether Undo is enabled.
    bool OnUpdateEditUndo() const;
    // Makes the undo copy and the working design both the working design at the current size;
    // the pending change is thereby settled.
    void ResetUndoRaster();
    void OnToggleJoints();
    bool OnUpdateGenerateTriangles() const;
    // The undo protocol of a command: before a palette change, back up the design palette's
    // colours, count and kind; after the change, give the Undo item the command's text.
    void BackUpDesignPalette();
    void SetUndoAction(int textId);
    // The undo protocol of a change of the grid's size: before it, the size, zoom and joints
    // are kept with the resize factor and direction (1 shrinks, 2 grows); after it, the zoom
    // and joints it left are noted. The command then sets image-changed and size-changed.
    void BackUpGridSize(double factor, int direction);
    void NoteResizedView();
    // Asks the user to keep a pending blend (the blend confirmation dialog); kMessageOk or
    // kMessageCancel. Without one the blend is kept; the main frame sets it to AskKeepBlend.
    std::function<int()> confirmBlend;
    // The save dialog (not owned); the program's QFileDialog when none is set.
    SaveFileDialog* saveDialog = nullptr;
    // Where a document file is written through (tests inject failures); the file itself when
    // not set.
    std::function<std::unique_ptr<ByteSink>(QIODevice&)> fileSink;
    // --- The pending change's extent (the click tools) ---
    // Where the working design may differ from the undo copy, in tiles (half-open), so that
    // Commit copies only that block. Unknown, that is the whole design, after every Commit,
    // Undo and reset; a click tool that has just committed narrows it to nothing and widens it
    // by each tile it writes. Whatever writes the design without widening must leave it
    // unknown (commit first, or WidenPendingChangeToWhole).
    struct PendingChange {
        bool known = false;
        CRect tiles;
        int32_t columns = 0;  // the design's size when it was narrowed
        int32_t rows = 0;
    };
    PendingChange pendingChange;
    void NarrowPendingChange();
    void WidenPendingChange(const CRect& tiles);
    void WidenPendingChangeToWhole() { pendingChange.known = false; }
    // Commit's copy into the undo copy: the known pending change, or the whole design.
    void CopyPendingChange();
    // Tests switch this on: Commit then checks that the design differs from the undo copy
    // only inside a known pending change, and reports (and counts) each breach.
    struct PendingChangeCheck {
        bool on = false;
        int breaches = 0;
        std::function<void(const QString& breach)> report;
    };
    static PendingChangeCheck& PendingCheck();
    // While held (a click of the view), the Undo item's text and state are only noted, and
    // the last one noted is sent when the hold ends: a click's Commit and its own label then
    // relabel the item once.
    void HoldUndoText() { ++undoTextHolds; }
    void ReleaseUndoText();
    int32_t undoTextHolds = 0;
    int32_t heldUndoText = -1;  // the text id noted while held; -1: none
    int32_t heldUndoEnabled = 0;
    // The Undo item's text as last sent, sent again in the UI language of the moment (after a
    // language switch).
    void ShowUndoTextAgain();
    int32_t shownUndoText = -1;  // the text id last sent; -1: none yet
    int32_t shownUndoEnabled = 0;

    // --- Plates and the paving pattern ---
    // Rebuilds the plates band by band from the working design; sets the pitch. Returns 1.
    int GeneratePlates();
    // The plate size in tiles the plates are made with: carplaquex and carplaquey as stored
    // (a document or the configuration may hold any number), a plate of no tiles taken as one.
    int PlateWidth() const { return std::max(1, settings.carplaquex); }
    int PlateHeight() const { return std::max(1, settings.carplaquey); }
    void DeletePlates();
    // The first plate, in the order they were made, with this number / holding this printed
    // page; nullptr when there is none. The plate position is left after the plate found.
    CPlaque* FindPlate(int number);
    CPlaque* FindPlateByPage(int page);
    void ResetPlatePages();
    void OnTogglePlates();
    void OnTexturedTiles();
    // Enabled with a design; checked (when asked) while textured tiles are shown.
    bool OnUpdateTexturedTiles(bool* checked = nullptr) const;
    // Switches the design to a paving pattern; the switch is committed at once.
    void SetPavingPattern(PavingPattern pattern);
    void OnPatternSquares();
    void OnPatternSquares45();
    void OnPatternCircles();
    void OnPatternTriangles();
    void OnPatternHexagons();
    void OnPatternScales1();
    void OnPatternScales2();
    void OnPatternCrossedJoints();

    // --- Statistics ---
    // Recounts the statistics from the working design and clears statisticsStale; changes
    // nothing else.
    void ComputeStatistics();
    // Whether a design colour has a present piece in the last count.
    bool ColourInUse(int colour) const;

    // Every editing tool off but the armed text stamp; the selection-copied flag cleared and
    // both selection shapes emptied.
    void ClearEditTools();
    // Has the view repaint a shape that has an area, then empties it.
    void ClearShape(CShape& shape);

    int32_t& Tool(EditTool tool) { return tools[size_t(tool)]; }
    int32_t Tool(EditTool tool) const { return tools[size_t(tool)]; }

    // --- Zoom, display modes, copy, paste, mirror, resize, rows and columns, text (edit/) ---
    // Zoom in and out by 2 tile pixels (kMaxZoom at most, 2 at least); the joints hidden by
    // zooming out come back on zooming in. Neither commits, can be undone or marks the
    // design changed (the next save takes the zoom).
    void OnZoomIn();
    void OnZoomOut();
    // Joints shown are switched off for a zoom too small for them, marked to come back with
    // a larger one; joints so marked come back.
    void HideJointsForSmallZoom();
    void ShowJointsHiddenByZoom();
    // F5, F6, F7: the symbol display modes; those showing symbols raise the zoom to 20.
    void OnDisplayColours();
    void OnDisplaySymbols();
    void OnDisplayColoursAndSymbols();
    void OnToggleRulers();
    // Tile rectangles are half-open: right and bottom lie one past the last tile. Copy marks
    // the selection as copied (no tiles are stored); Paste writes the tiles of the copied
    // selection, as the design holds them at that moment, at the current selection's left and
    // top (onto themselves when it has no area); the mirrors turn the tiles of the current
    // selection over in place. Each is undoable.
    void OnEditCopy();
    void OnEditPaste();
    void OnMirrorHorizontal();
    void OnMirrorVertical();
    // Resamples the design to a new real width or height, adds or deletes rows and columns at
    // chosen sides; each is undoable. A refused or cancelled command changes nothing.
    void OnResize();
    void OnAddRowsColumns();
    void OnDeleteRowsColumns();
    // Asks for a font and a text, draws the text into the text mask and arms the text stamp.
    void OnTextTool();

    // --- New, open, import, colour commands, tile palettes ---
    // Used design colours made contiguous from 0 in both rasters; the count follows.
    void CompactDesignPalette();
    // Design commands: colour reduction to the chosen tile colours, smoothing, triangles.
    void OnReduceColours();
    void OnSmooth();
    void OnGenerateTriangles();
    // Region tools at a cell of the piece map (4 cells per tile side); both return 1.
    int FillRegionAt(int x, int y, int colour);
    int ToggleRegionAt(int x, int y);
    // Tile palettes of the Palettes folder. LoadTilePalette reads one (from the file dialog
    // when askForFile is set); 1 when it was read, 0 when it was not (the palette is as it was).
    // A palette the user chose (askForFile or remember) opens in the palette editor, or is
    // refused with its reason when it cannot be read; it becomes the tile palette only once
    // the editor takes it (1), a Cancel there changes nothing (0). `remember` makes it the
    // palettefile setting once taken.
    int LoadTilePalette(bool askForFile, bool remember, const QString& fileName);
    void OnOpenTilePalette();
    void SaveTilePalette();
    void OnSelectTilePaletteFile(int commandId);
    // When the tile palette has unsaved changes, asks whether to save them (UI text 514) and
    // saves on OK; true when it saved.
    bool OfferToSaveTilePalette();
    int BuildPaletteMenu();
    // The colour choice: after OK the selection is taken and the blend shares follow it (a
    // change of the blend set-up is to be saved); Cancel, or OK with nothing ticked (which
    // the user is told), changes nothing. True when OK left a colour selected. Ticks made
    // among other tile colours than the palette's are not offered.
    bool SelectTileColours();
    // The tile colours the colour choice (the blend set-up's selection) was made among; none
    // when unknown. A choice belongs to them: once the tile palette's colours are others,
    // KeepColourChoiceWithItsPalette forgets it (no colour chosen, no blend shares).
    std::optional<TileColourSet> choiceColours;
    void KeepColourChoiceWithItsPalette();
    // Asks for palette files (the view's file dialog; a test's script). Not owned.
    PaletteFileDialog* paletteFileDialog = nullptr;
    // The Palette menu's palette-file items: command id and text, in menu order; the
    // checked item's id (lastPalCheck setting) is settings.lastPalCheck.
    std::vector<std::pair<int, QString>> paletteMenuItems;
    // The document name was made from the file read (a picture, an older document) or is
    // the new design's: it is written only where the user says.
    int32_t nameNeedsConfirming = 0;
    // Tile palettes: a new one of a chosen number of colours (command 32888), opened in the
    // palette editor; a changed one is offered for saving first.
    void OnNewTilePalette();

    // --- Design and rasters ---
    // mode 1: what the renderer draws the visible tiles into (a paint straight onto the
    // window's 32-bit surface draws them there and leaves it as it was)
    CTileRaster screenRaster;
    CTileRaster undoRaster;     // the design before the last change; the file stores it
    CTileRaster designRaster;   // the design every command edits, 4 x 4 cells per tile
    CTileRaster scratchRaster;  // piece maps of the region tools; copy, paste and mirror
    CTileRaster textMask;       // one cell per tile: the text tool's stamp
    int32_t columns = 0;
    int32_t rows = 0;
    BitmapInfoHeader imageHeader;  // of the last picture or document read
    int32_t designLoaded = 0;
    int32_t newDocumentCount = 0;
    int32_t fileVersion = kDocumentFileVersion;
    int32_t needsSaving = 0;
    QString documentName;
    QString path;
    QString pathName;  // the file the document is known by: its title and recent-file entry
    // The file the design was last opened or imported from (a document, an older document or
    // a picture): the report and the order file are never written over it.
    QString openedFile;
    QString title;     // set through SetTitle, so that the window's title follows
    void SetTitle(const QString& text);
    QString programFolder;  // with a trailing separator

    // --- Palettes ---
    C2Palette designPalette;  // the colours the tiles index; the file stores it
    C2Palette tilePalette;    // the real tile colours of a .pal file
    C2Palette paletteBackup;  // its colour table backs up the design palette for undo
    int32_t designColourCount = 1;
    int32_t tileColourCount = 256;
    int32_t tilePaletteChanged = 0;
    std::array<QString, 32> paletteFileNames;  // behind the items of the Palette menu
    int32_t paletteMenuPending = 1;
    // The next listing of the palettes checks the item of the palette in force (palettefile)
    // when none is checked.
    bool checkPaletteInForce = false;

    // --- Display ---
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t zoom = 2;  // tile size in screen pixels, at most kMaxTilePixels
    int32_t jointsShown = 1;
    int32_t jointsHiddenByZoom = 0;
    int32_t zoomChanged = 0;
    int32_t platesShown = 0;
    int32_t pitch = 0;  // taillecar + intercar
    QString smallUnitName;
    QString largeUnitName;
    PavingPattern pavingPattern = PavingPattern::Squares;
    int32_t symbolImagesStale = 1;
    std::array<CTileRaster, 16> patternMasksA;
    std::array<CTileRaster, 16> patternMasksB;
    RenderColours renderColours;
    TextureCache textureCache;
    RandomState randomState{25489631, 1254678};

    // --- Texture images ---
    // Which file and tile size each texture cache entry was made from; the messages about
    // unreadable texture files still to be shown (nothing is shown while drawing).
    TextureBook textureBook;
    // Shows the queued messages about unreadable texture files, each file once per document
    // (the view calls it after drawing).
    void ShowTextureMessages();
    // Frees every texture image and forgets the files reported (the document closes).
    void FreeTextures();

    // --- Undo ---
    UndoState undo;

    // --- Editing tools ---
    std::array<int32_t, kEditToolCount> tools{};
    int32_t cutDivision = 0;  // TileDivision of the last cut tool
    int32_t selectionCopied = 0;
    CShpRectangle selectionShape;
    CShpRectangle pasteFootprint;
    CRect copiedSelection;   // in tiles
    CRect currentSelection;  // in tiles
    LogFontRecord textFont;
    LogFontRecord* textFontPointer = nullptr;
    int32_t recolourClick = 0;

    // --- Plates ---
    std::vector<std::unique_ptr<CPlaque>> plates;  // in the order they were made
    int32_t platePosition = 0;
    int32_t plateCount = 0;
    int32_t platesUpToDate = 0;
    int32_t printMargin = 0;

    // --- Printing ---
    int32_t gridPrint = 0;
    int32_t informationPrint = 0;
    int32_t palettePrint = 0;
    int32_t printFrom = 0;
    int32_t printTo = 0;
    int32_t printerAttached = 0;  // a printer context is attached: a printer is installed

    // --- Statistics, blends, order, gallery ---
    ColourStatistics statistics;
    // Set when the tiles may have changed since the statistics were last counted: the view
    // recounts them before it draws.
    int32_t statisticsStale = 1;
    BlendSettings blend;
    CustomerInfo customer;
    int32_t orderMarker = 0;
    QStringList galleryList;
    int32_t galleryIndex = -1;  // -1: no current entry
    int32_t galleryNumber = 0;

    // --- Settings ---
    DocumentSettings settings;  // the values in force

    // The settings the profile gets at exit: a document's values only where the user changed
    // them after opening it, each group of settings that belong together whole.
    SettingsRecord ProfileSettings() const;
    // The settings in force with the joint and background colours.
    SettingsRecord CurrentSettingsRecord() const;

    // --- Help, web and gallery commands (help_commands.cpp, gallery.cpp) ---
    // The web site, the forum of the UI language and the ordering help page of the UI
    // language; an address that is not set, not a web address or not opened gets a message.
    void OnHelpWebSite();
    void OnHelpForums();
    void OnHelpOrdering();
    // How a page is opened; the desktop's handler when unset. False when it could not be.
    std::function<bool(const QUrl& page)> openPage;
    // After the user confirms: deletes the current gallery entry's design and thumbnail from
    // the Images folder (an entry that is not a bare file name deletes nothing).
    void OnDeleteGalleryItem();
    // Makes index the current gallery entry, saving a changed design under its name first
    // when there was one; an index with an entry also takes the entry's number.
    void SelectGalleryItem(int index);
    // --- Information, text report, print commands and export (information.cpp,
    //     text_report.cpp, print_grids.cpp, export_design.cpp) ---
    // Command 32829: the information dialog with the tile counts per colour.
    void OnInformation();
    // The text report of the design, into a .txt file beside the document; returns 1.
    int WriteTextReport();
    // The information pages and the tile palette pages; return 1.
    int PrintInformation();
    int PrintTilePalette();
    // Command 32780: the laying grids of a range of plates.
    void OnPrintGrids();
    // Command 32836: the design as drawn, at the zoom, into a picture file.
    void OnExportDesign();
    // Brings the design into a settled state for counting: committed, tools off, plates built
    // (when buildPlates), the design palette compacted with the tile palette's attributes,
    // and the undo copy equal to the compacted design.
    void SettleDesign(bool buildPlates);
    // Prints the job the print flags name (set by the window's printing); false, printing
    // nothing, while unset.
    std::function<bool()> printFlaggedPages;
    // Asks for the picture file an export goes to; empty when cancelled. The program's file
    // dialog when unset.
    std::function<QString(const QString& proposal)> exportFileName;
    // Asks where the report of a design without a file of its own goes; empty when cancelled.
    // The program's file dialog when unset.
    std::function<QString(const QString& proposal)> reportFileName;
    // Where a report of a document without a file goes; the user's documents folder when
    // empty.
    QString documentsFolder;

  private:
    // Whether a tile of the column in rows firstRow .. endRow - 1 is laid with a plate.
    bool ColumnCountsForPlates(int column, int firstRow, int endRow) const;
    // The path name and title of a file, without touching the recent-file list; with it.
    void TakePathName(const QString& name);
    void SetPathName(const QString& name);
    // The save dialog's answer, starting from a proposed name; empty when cancelled.
    QString AskSaveName(const QString& proposal);
    // The Undo item shows that there is nothing to undo.
    void SetUndoNone();
    void StartImaging();
    void StopImaging();
    // The small and large unit names of the unit system in force.
    void SetUnitNames();
    // The values a field that the file lacks takes, and whether a read file may be taken.
    DocumentFileFields FreshFileFields() const;
    // Takes a whole, checked file into the members.
    void TakeFileFields(DocumentFileFields& fields, C2Palette& palette);

    // Opening: an older document or a picture read whole, then taken; the end all share, once
    // the undo copy (4 x 4 records) and the working design are in place. A new design gives
    // the undo copy in records of recordSize and has the working design made from it.
    bool OpenOlderDocument(const QString& filePath);
    bool ImportPicture(const QString& filePath);
    void FinishOpen(int recordSize);
    void FinishOpen();

    // A palette the user chose, from the file dialog (askForFile) or the Palettes folder: read
    // apart and edited, it replaces the tile palette once the editor takes it (see
    // LoadTilePalette).
    int ChooseTilePalette(bool askForFile, bool remember, const QString& fileName,
                          const QString& path);
    // The blend set-up was just read from a document file: its choice belongs to the palette
    // the file names.
    bool choiceFromFile_ = false;

    // Made on first use; shared_ptr so that this header needs no complete type.
    std::shared_ptr<DocumentGrids> grids_;
    DocumentWindow* window_;
    NullDocumentWindow nullWindow_;
    // The file's settings as the user left them (see KeepUserChanges), and as the last
    // document read brought them.
    SettingsRecord userSettings_;
    std::optional<SettingsRecord> loadedSettings_;
    // The last switch of the unit system, undone exactly by a switch back (SwitchUnits).
    UnitSwitch unitSwitch_;
    bool refreshKeepsCounts_ = false;
    uint64_t refreshesKeepingCounts_ = 0;
};
