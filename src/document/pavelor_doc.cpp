/*
 * Builds and tears down the document. Construction reads the screen size, the program folder and
 * the profile settings, then starts the imaging library. It also snapshots the settings in
 * userSettings_, so that the destructor can write back, through ProfileSettings, only what the
 * user changed. Window() never sees a null pointer, because a missing window falls back to
 * nullWindow_. KeepingCounts marks the refreshes run inside it so the views reuse the last
 * statistics.
 */
#include "document/pavelor_doc.h"

#include "document/document_file.h"
#include "model/text/text_language.h"
#include "model/text/text_table.h"
#include "platform/imaging/imaging.h"
#include "platform/profile.h"
#include "platform/program_folder.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The screen size when no screen can be asked (a program without a GUI application).
constexpr int kFallbackScreenWidth = 1024;
constexpr int kFallbackScreenHeight = 768;

QSize PrimaryScreenSize() {
    // Without a QGuiApplication (a core-only program) there is no screen to ask, so the fallback
    // size is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->size();
            // A screen that reports zero width or height also falls back to 1024 x 768.
            if (size.width() > 0 && size.height() > 0) return size;
        }
    }
    return {kFallbackScreenWidth, kFallbackScreenHeight};
}

}  // namespace

// A null window is replaced by nullWindow_, so every call through Window() has a target.
CPavelorDoc::CPavelorDoc(DocumentWindow* window) : window_(window ? window : &nullWindow_) {
    const QSize screen = PrimaryScreenSize();
    screenWidth = screen.width();
    screenHeight = screen.height();
    programFolder = ProgramFolder();

    screenRaster.Create(1, screenWidth, screenHeight);
    for (int i = 0; i < C2Palette::kColours; ++i) {
        tilePalette.references[i].clear();
        tilePalette.symbols[i].clear();
    }
    renderColours = RenderColours{};

    settings = ReadDocumentSettings(CurrentProfile(), GetUiLanguage(), renderColours);
    // A profile without a checked palette item (the first run): the Palette menu checks the
    // palette in force once it lists the palettes.
    checkPaletteInForce =
        !CurrentProfile().Value(kDocumentSettingsSection, QStringLiteral("lastPalCheck"));
    // The settings as read from the profile are kept here; ProfileSettings later compares against
    // them to keep the user's own changes.
    userSettings_ = CurrentSettingsRecord();
    // This must follow the settings read, since the unit names depend on settings.unites.
    SetUnitNames();

    ClearEditTools();
    Window().SetPaperFormat(settings.format, false);
    for (PaletteEntry& entry : paletteBackup.colours) entry.red = entry.green = entry.blue = 0;
    printerAttached = Window().HasPrinter() ? 1 : 0;

    // Display modes 1 and 2 show symbols, which need a zoom of at least 20.
    if (zoom < 20 && (settings.affichage == 1 || settings.affichage == 2)) zoom = 20;
    StartImaging();
}

CPavelorDoc::~CPavelorDoc() {
    // The profile is written before the imaging library stops.
    WriteDocumentSettings(CurrentProfile(), ProfileSettings());
    StopImaging();
}

void CPavelorDoc::StartImaging() {
    ImagingStartup();
}

void CPavelorDoc::StopImaging() {
    ImagingShutdown();
}

void CPavelorDoc::SetWindow(DocumentWindow* window) {
    window_ = window ? window : &nullWindow_;
}

SettingsRecord CPavelorDoc::CurrentSettingsRecord() const {
    return {settings, renderColours.joint, renderColours.background};
}

SettingsRecord CPavelorDoc::ProfileSettings() const {
    SettingsRecord user = userSettings_;
    const SettingsRecord current = CurrentSettingsRecord();
    // Without a document read, loadedSettings_ is empty and a null pointer is passed.
    KeepUserChanges(user, current, loadedSettings_ ? &*loadedSettings_ : nullptr);
    return SettingsForProfile(current, user);
}

void CPavelorDoc::SetUnitNames() {
    // The metric system takes the first text of each pair, any other system the second.
    const bool metric = settings.unites == int(UnitSystem::Metric);
    smallUnitName = LoadText(metric ? 903 : 904);
    largeUnitName = LoadText(metric ? 905 : 906);
}

void CPavelorDoc::RefreshViews() {
    Window().RefreshViews();
}

void CPavelorDoc::RefreshViewsKeepingCounts() {
    KeepingCounts([this] { Window().RefreshViews(); });
}

void CPavelorDoc::KeepingCounts(const std::function<void()>& refresh) {
    // The counter grows on every call, nested ones included.
    ++refreshesKeepingCounts_;
    // Saving and restoring the outer value keeps the flag true until the outermost call returns.
    const bool outer = refreshKeepsCounts_;
    refreshKeepsCounts_ = true;
    refresh();
    refreshKeepsCounts_ = outer;
}

void CPavelorDoc::ClearShape(CShape& shape) {
    const CRect& r = shape.rect;
    // A rectangle has an area when the product of its height and width is non-zero; int64_t keeps
    // the product from overflowing. For example, a 10 x 0 rectangle is not repainted, but it is
    // still emptied.
    if (int64_t(r.top - r.bottom) * (r.left - r.right) != 0) {
        Window().InvalidateShape(shape);
        shape.showHandles = 1;
    }
    shape.rect.SetRectEmpty();
}

void CPavelorDoc::ClearEditTools() {
    for (int i = 0; i < kEditToolCount; ++i)
        if (EditTool(i) != EditTool::TextStamp) tools[size_t(i)] = 0;
    selectionCopied = 0;
    ClearShape(selectionShape);
    ClearShape(pasteFootprint);
}
