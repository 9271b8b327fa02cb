// The document's persistent settings: read from the user's profile when the document is built,
// written back when it is destroyed. Most of them are also fields of the document file.
#pragma once

#include "model/render/render.h"

#include <QString>

#include <array>
#include <cstdint>

class Profile;

// The profile section of the design settings (string resource 32844).
inline const QString kDocumentSettingsSection = QStringLiteral("Narvek\\Pavelor");
// The id of the string resource naming the default tile palette file.
constexpr int kDefaultPaletteFileString = 33008;
// The UI language whose first run chooses dollars, inches and Letter paper.
constexpr int kLanguageEnglishUnitedStates = 1033;

enum class JointColourMode : int { White = 0, Grey = 1, Black = 2, Custom = 3 };
enum class BackgroundColourMode : int { White = 0, Grey = 1, Custom = 2 };
// Lengths in hundredths of a millimetre (metric) or thousandths of an inch (imperial).
enum class UnitSystem : int { Metric = 0, Imperial = 1 };
enum class PaperFormat : int { A4 = 0, Letter = 1, A3 = 2, A2 = 3, A1 = 4, A0 = 5 };

// The profile values, named by their keys. Flags and modes are ints as stored; the six colour
// components are not kept here: they live in the document's RenderColours (see
// ReadDocumentSettings and WriteDocumentSettings).
struct DocumentSettings {
    int32_t coljoint = 1;        // JointColourMode
    int32_t colfond = 0;         // BackgroundColourMode
    int32_t filet = 1;           // LayingMethod
    int32_t impression = 0;      // PrintLabelMode
    int32_t grillescouleur = 0;  // GridInk
    int32_t numerosgrille = 1;   // plate numbers drawn in the plate outlines
    int32_t mlargeur = 5;
    int32_t mhauteur = 5;
    int32_t motif = 2;
    int32_t unites = 0;  // UnitSystem
    int32_t format = 0;  // PaperFormat
    QString money = QStringLiteral("Euros");
    int32_t view0 = 0;
    int32_t lance0 = 0;        // 1 once the first-run rule was applied
    int32_t intercar = 160;    // joint width
    int32_t taillecar = 2500;  // tile size
    int32_t cresol = 15;
    int32_t direction = 0;  // PlateNumbering
    int32_t decalage = 0;   // plate offset
    int32_t regles = 1;     // rulers on printed grids
    int32_t carplaquex = 12;
    int32_t carplaquey = 12;
    int32_t rulers = 1;
    int32_t lastPalCheck = -1;
    int32_t lastFamilleCheck = -1;
    int32_t superpose = 1;
    QString palettefile;
    int32_t affichage = 0;  // SymbolDisplay
    int32_t typexp = 0;
    int32_t TextureCarreaux = 1;  // textured tiles shown: 1 or 0

    friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

// Joint width, tile size and cresol defaults of a unit system.
struct UnitDefaults {
    int32_t intercar;
    int32_t taillecar;
    int32_t cresol;
};
UnitDefaults DefaultLengths(int unites);

// Reads every setting from the profile with its default, applies the first-run rule for the
// given UI language (when lance0 is 0: 1033 gives dollars, imperial units and Letter paper,
// any other language euros, metric and A4; lance0 becomes 1), and sets the background and
// joint colours of `colours` by their modes (components are the low bytes of the stored
// values, read only for the custom modes).
DocumentSettings ReadDocumentSettings(const Profile& profile, int uiLanguage,
                                      RenderColours& colours);

// The settings as the profile holds them: the values, and the joint and background colours
// that the six colour components store.
struct SettingsRecord {
    DocumentSettings settings;
    RgbColour joint{192, 192, 192};
    RgbColour background{255, 255, 255};

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

// Writes every setting back, the six colour components from the record's colours.
void WriteDocumentSettings(Profile& profile, const SettingsRecord& record);

// The background colour of a mode: white, grey or the custom colour; white for other values.
RgbColour BackgroundColourOf(int colfond, RgbColour custom);
// The joint colour of a mode: white, grey, black or the custom colour; grey for other values.
RgbColour JointColourOf(int coljoint, RgbColour custom);

// The default tile palette file name (string resource 33008).
QString DefaultPaletteFile();
// A palette file name from outside (a document file) as a bare name inside the Palettes
// folder: folders, drive letters and the names "." and ".." are dropped; a name that keeps
// nothing gives the default palette file.
QString BarePaletteFileName(const QString& name);

// The settings a document file carries. A document's values are in force while it is open,
// but reach the profile only where the user changed them in the program: `user` holds what the
// profile gets. They go in groups of settings that only make sense together: the unit system
// with the lengths measured in it (cresol too, which follows the units); each colour mode with
// its colour; the tile palette file with the checked item of the Palette menu, which names it
// (an item checked goes with its file, the check taken away goes alone); every other setting
// alone. Before a document replaces the file's settings, KeepUserChanges takes into `user`
// every group of which a setting differs from what the last document brought (`loaded`), or
// every group when no document was read yet.
void KeepUserChanges(SettingsRecord& user, const SettingsRecord& current,
                     const SettingsRecord* loaded);
// `current` with the groups of the file's settings taken from `user`: what the profile gets at
// exit.
SettingsRecord SettingsForProfile(const SettingsRecord& current, const SettingsRecord& user);

// A length of one unit system in the other: hundredths of a millimetre from thousandths of an
// inch (toMetric) or back, rounded.
int32_t ConvertLength(int32_t length, bool toMetric);

// What the last switch of the unit system turned the lengths (taillecar, intercar, cresol)
// from and into.
struct UnitSwitch {
    int32_t fromUnites = -1;  // -1: no switch yet
    std::array<int32_t, 3> before{};
    std::array<int32_t, 3> after{};
};
// Switches the settings from their unit system to toUnites (metric or imperial), converting
// the lengths. A length still as the last switch left it, switched back, becomes exactly what
// it was before that switch, so that a round trip gives back what was entered. `last` becomes
// this switch. Nothing changes when the unit system stays.
void SwitchUnits(DocumentSettings& s, int toUnites, UnitSwitch& last);
