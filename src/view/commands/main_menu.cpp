// The main menu as a tree, with the default labels of the menu resource (French).
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"

namespace {

namespace C = CommandId;

// textId picks the UI text that later replaces defaultText.
MenuItem Item(int command, int textId, const char* defaultText) {
    MenuItem item;
    item.kind = MenuItemKind::Command;
    item.id = command;
    item.textId = textId;
    item.defaultText = defaultText;
    return item;
}

// A default MenuItem is already a separator with id 0.
MenuItem Separator() {
    return MenuItem{};
}

MenuItem Popup(int textId, const char* defaultText, std::vector<MenuItem> items) {
    MenuItem popup;
    popup.kind = MenuItemKind::Popup;
    popup.textId = textId;
    popup.defaultText = defaultText;
    popup.items = std::move(items);
    return popup;
}

// Reserves room for `count` ids from `first`; defaultText is what the place shows before entries
// fill it.
MenuItem List(int first, int count, const char* defaultText) {
    MenuItem list;
    list.kind = MenuItemKind::List;
    list.id = first;
    list.listCount = count;
    list.defaultText = defaultText;
    return list;
}

// Positions count the separators: New is 0, the first separator 5, the recent-file list 14 and
// Quit 16.
MenuItem FileMenu() {
    return Popup(10, "&Fichier",
                 {
                     Item(C::FileNew, 30, "&Nouveau...\tCtrl+N"),
                     Item(C::FileOpen, 31, "&Ouvrir pavelor...\tCtrl+O"),
                     Item(C::ImportPicture, 42, "Importer Image..."),
                     Item(C::FileSave, 40, "&Enregistrer\tCtrl+S"),
                     Item(C::FileSaveAs, 41, "En&registrer sous..."),
                     Separator(),
                     Item(C::ExportDesign, 34, "Exporter &Pavelor..."),
                     Separator(),
                     Item(C::FilePrint, 35, "&Imprimer...\tCtrl+P"),
                     Item(C::FilePrintPreview, 36, "Aperçu a&vant impression"),
                     Item(C::FilePrintSetup, 37, "C&onfiguration de l'impression..."),
                     Separator(),
                     Item(C::Preferences, 38, "Préférences..."),
                     Separator(),
                     // The recent-file entries take this place; empty, it shows this text.
                     List(C::RecentFileFirst, C::RecentFileCount, "Fichier récent"),
                     Separator(),
                     Item(C::AppExit, 39, "&Quitter"),
                 });
}

// The two nested pop-ups take their own positions: Mirror is 4 and Rows/Columns is 6.
MenuItem EditMenu() {
    return Popup(11, "&Edition",
                 {
                     Item(C::Undo, 50, "&Annuler\tCtrl+Z"),
                     Separator(),
                     Item(C::EditCopy, 51, "&Copier\tCtrl+C"),
                     Item(C::EditPaste, 52, "Co&ller\tCtrl+V"),
                     Popup(53, "&Miroir",
                           {
                               Item(C::MirrorHorizontal, 54, "&Horizontal"),
                               Item(C::MirrorVertical, 55, "&Vertical"),
                           }),
                     Separator(),
                     Popup(56, "&Lignes/Colonnes",
                           {
                               Item(C::AddRowsColumns, 57, "&Ajouter..."),
                               Item(C::DeleteRowsColumns, 58, "Su&pprimer..."),
                           }),
                 });
}

MenuItem ProcessingMenu() {
    return Popup(12, "&Traitement",
                 {
                     Item(C::Resize, 70, "&Redimensionne..."),
                     Item(C::ColourReduction, 71, "Réduction &Couleurs"),
                     Item(C::Smoothing, 72, "&Lissage"),
                     Item(C::TriangleGeneration, 73, "&Génération Triangles"),
                 });
}

// Positions run: the display pop-up 0, textured tiles 1, a separator 2, the new-palette item 3, a
// separator 4. The separator is MenuPosition::LastFixedPaletteItem, so the palette files follow
// from position 5.
MenuItem PaletteMenu() {
    return Popup(13, "&Palette",
                 {
                     Popup(80, "Affiche",
                           {
                               Item(C::ShowTilePalette, 81, "Palette &Carreaux\tF2"),
                               Item(C::ShowDesignPalette, 82, "Palette I&mage\tF3"),
                               Item(C::HidePalettes, 83, "&Aucune"),
                               Item(C::OverlayMarks, 84, "&Superpose repères\tF4"),
                           }),
                     Item(C::TexturedTiles, 86, "Avec carreaux texturés"),
                     Separator(),
                     Item(C::NewTilePalette, 85, "Nouvelle Palette Carreaux"),
                     Separator(),
                     // One item per palette file, appended by the document.
                     List(C::PaletteFileFirst, C::PaletteFileCount, ""),
                 });
}

// The text ids do not follow the menu order: Crossed Joints, third here, uses 97.
MenuItem PavingMenu() {
    return Popup(15, "Pa&vage",
                 {
                     Item(C::PatternSquares, 90, "&Carrés"),
                     Item(C::PatternSquares45, 91, "C&arrés à 45 °"),
                     Item(C::PatternCrossedJoints, 97, "&Joints croisés"),
                     Item(C::PatternTriangles, 92, "&Triangles"),
                     Item(C::PatternHexagons, 93, "&Hexagones"),
                     Item(C::PatternCircles, 94, "C&ercles"),
                     Item(C::PatternScales1, 95, "Ecailles &1"),
                     Item(C::PatternScales2, 96, "Ecailles &2"),
                 });
}

MenuItem DesignMenu() {
    return Popup(16, "&Pavelor",
                 {
                     Item(C::Configuration, 110, "&Configuration..."),
                     Item(C::Information, 111, "&Informations..."),
                     Popup(112, "Affiche ",
                           {
                               Item(C::DisplayColours, 113, "Couleurs\tF5"),
                               Item(C::DisplaySymbols, 114, "Symboles\tF6"),
                               Item(C::DisplayColoursAndSymbols, 115, "Couleurs + Symboles\tF7"),
                           }),
                     Separator(),
                     Item(C::PrintGrids, 116, "Impression &Grilles..."),
                     Item(C::OrderForm, 117, "Demande de &devis..."),
                 });
}

// Each item's id and text id are the same number. Number 133 is absent here, as it is in the icon
// badges.
MenuItem LanguageMenu() {
    return Popup(17, "&Langue",
                 {
                     Item(130, 130, "&Français"),   Item(131, 131, "&Anglais"),
                     Item(132, 132, "Italien"),     Item(134, 134, "Allemand"),
                     Item(135, 135, "&Hollandais"), Item(136, 136, "&Portugais"),
                     Item(137, 137, "D&anois"),     Item(138, 138, "&Finlandais"),
                     Item(139, 139, "&Norvégien"),  Item(140, 140, "&Suédois"),
                     Item(141, 141, "&Polonais"),   Item(142, 142, "&Grec"),
                     Item(143, 143, "&Arabe"),      Item(144, 144, "&Indien"),
                     Item(145, 145, "&Chinois"),    Item(146, 146, "&Koréen"),
                     Item(147, 147, "Thai"),        Item(148, 148, "Japonais"),
                     Item(149, 149, "Espagnol"),    Item(150, 150, "Latino"),
                     Item(151, 151, "Hebreux"),     Item(152, 152, "Russe"),
                 });
}

MenuItem HelpMenu() {
    return Popup(18, "&?",
                 {
                     Item(C::HelpTopics, 160, "&Rubriques de l'aide\tF1"),
                     Item(C::OrderingHelp, 164, "Aide à la commande"),
                     Item(C::UserForums, 163, "Forums utilisateurs Pavelor..."),
                     Item(C::WebSite, 161, "Site Web..."),
                     Item(C::About, 162, "&A propos de Pavelor..."),
                 });
}

}  // namespace

// The static is built once, at the first call, and the reference stays valid for the rest of the
// program. The eight pop-ups must stay in the order of the MenuPosition constants, File at 0 to
// Help at 7, since the frame and the document address them by position. Its textId of -1 means
// this outer pop-up has no UI text.
const MenuItem& MainMenu() {
    static const MenuItem menu = Popup(-1, "",
                                       {
                                           FileMenu(),
                                           EditMenu(),
                                           ProcessingMenu(),
                                           PaletteMenu(),
                                           PavingMenu(),
                                           DesignMenu(),
                                           LanguageMenu(),
                                           HelpMenu(),
                                       });
    return menu;
}
