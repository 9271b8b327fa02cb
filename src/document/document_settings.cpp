/*
 * Reads and writes the document's persistent settings in the profile section, and reconciles them
 * with the settings a document file brings. ReadDocumentSettings fills a DocumentSettings from the
 * profile, each key with its default, applies the first-run rule, and only then picks length
 * defaults from the resulting unit system. KeepUserChanges and SettingsForProfile walk the same
 * groups from ForEachFileSettingGroup. The first records in `user` the groups the program changed
 * since the last document was read, and the second copies them into the record the profile gets.
 * SwitchUnits converts the three lengths and keeps the switch in a UnitSwitch, so that switching
 * back restores entered values.
 */
#include "document/document_settings.h"

#include "model/raster/numeric.h"
#include "model/text/string_table.h"
#include "platform/profile.h"

#include <tuple>

namespace {

// Fixed colours of the modes; grey and white are also the joint and background colours used when
// the custom mode is not set.
constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kGrey{192, 192, 192};
constexpr RgbColour kBlack{0, 0, 0};

// The settings a document file carries, for KeepUserChanges and SettingsForProfile, as groups
// that are kept or taken whole: each gives the settings of one group of a record as a tuple of
// references. The tile palette file, with the checked Palette item, is kept apart (see
// KeepUserChanges).
template <typename Visit>
void ForEachFileSettingGroup(Visit&& visit) {
    // The unit system and the three lengths form one tuple, so a group compare or copy never takes
    // lengths without the units they are measured in.
    visit([](auto& r) {
        return std::tie(r.settings.unites, r.settings.taillecar, r.settings.intercar,
                        r.settings.cresol);
    });
    // Each colour mode goes with its record colour, which only means something under the custom
    // mode.
    visit([](auto& r) { return std::tie(r.settings.coljoint, r.joint); });
    visit([](auto& r) { return std::tie(r.settings.colfond, r.background); });
    visit([](auto& r) { return std::tie(r.settings.carplaquex); });
    visit([](auto& r) { return std::tie(r.settings.carplaquey); });
    visit([](auto& r) { return std::tie(r.settings.filet); });
    visit([](auto& r) { return std::tie(r.settings.impression); });
    visit([](auto& r) { return std::tie(r.settings.format); });
    visit([](auto& r) { return std::tie(r.settings.direction); });
    visit([](auto& r) { return std::tie(r.settings.decalage); });
    visit([](auto& r) { return std::tie(r.settings.regles); });
    visit([](auto& r) { return std::tie(r.settings.money); });
    visit([](auto& r) { return std::tie(r.settings.numerosgrille); });
    visit([](auto& r) { return std::tie(r.settings.grillescouleur); });
}

// Reads keys of kDocumentSettingsSection, each with the caller's fallback passed through to the
// Profile.
class SettingsReader {
  public:
    explicit SettingsReader(const Profile& profile) : profile_(profile) {}
    int32_t Int(const char* key, int32_t fallback) const {
        return profile_.GetInt(kDocumentSettingsSection, QLatin1String(key), fallback);
    }
    // Keeps only the low byte of the stored value: 300 gives 44, and -1 gives 255.
    uint8_t Component(const char* key, int32_t fallback) const {
        return uint8_t(Int(key, fallback) & 0xFF);
    }
    QString String(const char* key, const QString& fallback) const {
        return profile_.GetString(kDocumentSettingsSection, QLatin1String(key), fallback);
    }

  private:
    const Profile& profile_;
};

}  // namespace

// Metric gives joint 160, tile 2500 and cresol 15. Any other value, imperial included, gives 63,
// 1000 and 6.
UnitDefaults DefaultLengths(int unites) {
    if (unites == int(UnitSystem::Metric)) return {160, 2500, 15};
    return {63, 1000, 6};
}

RgbColour BackgroundColourOf(int colfond, RgbColour custom) {
    switch (BackgroundColourMode(colfond)) {
        case BackgroundColourMode::White:
            return kWhite;
        case BackgroundColourMode::Grey:
            return kGrey;
        case BackgroundColourMode::Custom:
            return custom;
    }
    // Reached only for a colfond outside the enum, such as 5.
    return kWhite;
}

RgbColour JointColourOf(int coljoint, RgbColour custom) {
    switch (JointColourMode(coljoint)) {
        case JointColourMode::White:
            return kWhite;
        case JointColourMode::Grey:
            return kGrey;
        case JointColourMode::Black:
            return kBlack;
        case JointColourMode::Custom:
            return custom;
    }
    // Reached only for a coljoint outside the enum, such as 7.
    return kGrey;
}

QString DefaultPaletteFile() {
    // The name comes from the string resource when one exists; otherwise the literal name is used.
    return FindStringResource(kDefaultPaletteFileString).value_or(QStringLiteral("Ceramique.pal"));
}

QString BarePaletteFileName(const QString& name) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Keeps what follows the last '/', '\\' or ':': "C:\\x\\a.pal" gives "a.pal", and
        // "../b.pal" gives "b.pal".
        if (c == u'/' || c == u'\\' || c == u':') start = i + 1;
    }
    QString bare = name.mid(start);
    // NULs are removed after the split, so a name made only of NULs, or one ending in a separator
    // such as "dir/", comes out empty.
    bare.remove(QChar(0));
    if (bare.isEmpty() || bare == QStringLiteral(".") || bare == QStringLiteral(".."))
        return DefaultPaletteFile();
    return bare;
}

DocumentSettings ReadDocumentSettings(const Profile& profile, int uiLanguage,
                                      RenderColours& colours) {
    const SettingsReader in(profile);
    DocumentSettings s;
    s.coljoint = in.Int("coljoint", 1);
    s.colfond = in.Int("colfond", 0);
    s.filet = in.Int("filet", 1);
    s.impression = in.Int("impression", 0);
    s.grillescouleur = in.Int("grillescouleur", 0);
    s.numerosgrille = in.Int("numerosgrille", 1);
    // The components are read only under the custom mode. Otherwise the joint stays grey, and
    // JointColourOf ignores it for the fixed modes anyway.
    RgbColour joint = kGrey;
    if (s.coljoint == int(JointColourMode::Custom))
        joint = {in.Component("coljointR", 192), in.Component("coljointV", 192),
                 in.Component("coljointB", 192)};
    RgbColour background = kWhite;
    if (s.colfond == int(BackgroundColourMode::Custom))
        background = {in.Component("colfondR", 255), in.Component("colfondV", 255),
                      in.Component("colfondB", 255)};
    colours.joint = JointColourOf(s.coljoint, joint);
    colours.background = BackgroundColourOf(s.colfond, background);
    s.mlargeur = in.Int("mlargeur", 5);
    s.mhauteur = in.Int("mhauteur", 5);
    s.motif = in.Int("motif", 2);
    s.unites = in.Int("unites", 0);
    s.format = in.Int("format", 0);
    const bool english = uiLanguage == kLanguageEnglishUnitedStates;
    // This read value is replaced on the first run below.
    s.money = in.String("money", english ? QStringLiteral("Dollars") : QStringLiteral("Euros"));
    s.view0 = in.Int("view0", 0);
    s.lance0 = in.Int("lance0", 0);
    // A missing lance0 reads as 0 and counts as a first run, which overrides the money, units and
    // paper format that were read. Setting lance0 to 1 stops the override once
    // WriteDocumentSettings stores it.
    if (s.lance0 == 0) {
        s.money = english ? QStringLiteral("Dollars") : QStringLiteral("Euros");
        s.unites = int(english ? UnitSystem::Imperial : UnitSystem::Metric);
        s.format = int(english ? PaperFormat::Letter : PaperFormat::A4);
        s.lance0 = 1;
    }
    // This must follow the first-run step. With language 1033 on a first run, unites becomes
    // imperial, so a missing taillecar defaults to 1000, not 2500.
    const UnitDefaults lengths = DefaultLengths(s.unites);
    s.intercar = in.Int("intercar", lengths.intercar);
    s.taillecar = in.Int("taillecar", lengths.taillecar);
    s.cresol = in.Int("cresol", lengths.cresol);
    s.direction = in.Int("direction", 0);
    s.decalage = in.Int("decalage", 0);
    s.regles = in.Int("regles", 1);
    s.carplaquex = in.Int("carplaquex", 12);
    s.carplaquey = in.Int("carplaquey", 12);
    s.rulers = in.Int("rulers", 1);
    s.lastPalCheck = in.Int("lastPalCheck", -1);
    s.lastFamilleCheck = in.Int("lastFamilleCheck", -1);
    s.superpose = in.Int("superpose", 1);
    s.palettefile = in.String("palettefile", DefaultPaletteFile());
    s.affichage = in.Int("affichage", 0);
    s.typexp = in.Int("typexp", 0);
    // Any stored value other than 1, such as 2 or -1, reads as 0.
    s.TextureCarreaux = in.Int("TextureCarreaux", 1) == 1 ? 1 : 0;
    return s;
}

void WriteDocumentSettings(Profile& profile, const SettingsRecord& record) {
    const DocumentSettings& s = record.settings;
    auto put = [&](const char* key, int32_t value) {
        profile.SetInt(kDocumentSettingsSection, QLatin1String(key), value);
    };
    auto putText = [&](const char* key, const QString& value) {
        profile.SetString(kDocumentSettingsSection, QLatin1String(key), value);
    };
    put("intercar", s.intercar);
    put("taillecar", s.taillecar);
    put("coljoint", s.coljoint);
    put("colfond", s.colfond);
    put("filet", s.filet);
    put("impression", s.impression);
    put("grillescouleur", s.grillescouleur);
    put("numerosgrille", s.numerosgrille);
    put("cresol", s.cresol);
    put("mlargeur", s.mlargeur);
    put("mhauteur", s.mhauteur);
    put("motif", s.motif);
    put("unites", s.unites);
    put("format", s.format);
    putText("money", s.money);
    put("lance0", s.lance0);
    put("view0", s.view0);
    put("direction", s.direction);
    put("decalage", s.decalage);
    put("regles", s.regles);
    // The six components are written whatever the modes are, taken from the record rather than
    // from DocumentSettings.
    put("colfondR", record.background.red);
    put("colfondV", record.background.green);
    put("colfondB", record.background.blue);
    put("coljointR", record.joint.red);
    put("coljointV", record.joint.green);
    put("coljointB", record.joint.blue);
    put("rulers", s.rulers);
    put("lastPalCheck", s.lastPalCheck);
    put("lastFamilleCheck", s.lastFamilleCheck);
    put("carplaquex", s.carplaquex);
    put("carplaquey", s.carplaquey);
    put("superpose", s.superpose);
    putText("palettefile", s.palettefile);
    put("affichage", s.affichage);
    put("typexp", s.typexp);
    // This is normalised as on reading, so only 0 or 1 is stored.
    put("TextureCarreaux", s.TextureCarreaux == 1 ? 1 : 0);
}

void KeepUserChanges(SettingsRecord& user, const SettingsRecord& current,
                     const SettingsRecord* loaded) {
    // Without a loaded record every group is taken. Otherwise a group is taken only when current
    // differs from loaded. For example, a document brings carplaquex 10 and the user sets 14: 14
    // != 10, so user gets 14. An untouched group keeps the user's earlier value.
    ForEachFileSettingGroup([&](auto group) {
        if (!loaded || group(current) != group(*loaded)) group(user) = group(current);
    });
    // A checked Palette item names a palette file and goes with it; no check names none and
    // goes alone: hiding or switching the palette bars takes the check away and leaves the
    // user's palette file as it is.
    const DocumentSettings& now = current.settings;
    const bool fileChanged = !loaded || now.palettefile != loaded->settings.palettefile;
    const bool checkChanged = loaded && now.lastPalCheck != loaded->settings.lastPalCheck;
    // Example: loaded file A with check 2, current file A with check -1. The file is unchanged and
    // the check changed to -1, so only the user's check becomes -1.
    if (fileChanged || (checkChanged && now.lastPalCheck != -1)) {
        user.settings.palettefile = now.palettefile;
        user.settings.lastPalCheck = now.lastPalCheck;
    } else if (checkChanged) {
        user.settings.lastPalCheck = -1;
    }
}

SettingsRecord SettingsForProfile(const SettingsRecord& current, const SettingsRecord& user) {
    // Starting from current means settings outside the groups, such as mlargeur, view0, lance0 and
    // TextureCarreaux, go to the profile as they are now.
    SettingsRecord out = current;
    ForEachFileSettingGroup([&](auto group) { group(out) = group(user); });
    out.settings.palettefile = user.settings.palettefile;
    out.settings.lastPalCheck = user.settings.lastPalCheck;
    return out;
}

int32_t ConvertLength(int32_t length, bool toMetric) {
    constexpr double kInchInCentimetres = 2.54;
    // 1000 thousandths of an inch gives 1000 × 2.54 = 2540 hundredths of a millimetre. 2500 gives
    // 2500 / 2.54 = 984.25 on the way back, rounded to 984.
    return RoundToInt(toMetric ? length * kInchInCentimetres : length / kInchInCentimetres);
}

void SwitchUnits(DocumentSettings& s, int toUnites, UnitSwitch& last) {
    // Only a switch between metric and imperial converts anything. The same units, or any other
    // value on either side, just stores toUnites and leaves last as it is.
    const bool toMetric =
        s.unites == int(UnitSystem::Imperial) && toUnites == int(UnitSystem::Metric);
    const bool toImperial =
        s.unites == int(UnitSystem::Metric) && toUnites == int(UnitSystem::Imperial);
    if (!toMetric && !toImperial) {
        s.unites = toUnites;
        return;
    }
    const std::array<int32_t*, 3> lengths = {&s.taillecar, &s.intercar, &s.cresol};
    // back holds when this switch returns to the unit system the last switch started from.
    const bool back = last.fromUnites == toUnites;
    UnitSwitch now{s.unites, {}, {}};
    for (size_t i = 0; i < lengths.size(); ++i) {
        int32_t& length = *lengths[i];
        now.before[i] = length;
        // Metric taillecar 2500 becomes 984 in imperial. Switching back with 984 untouched
        // restores 2500 rather than 984 × 2.54 = 2499.36 → 2499. Had the user changed it to 990,
        // it would convert to 2514.6 → 2515.
        length = back && length == last.after[i] ? last.before[i] : ConvertLength(length, toMetric);
        now.after[i] = length;
    }
    s.unites = toUnites;
    // last is replaced even when no length was restored, so only the most recent switch can be
    // undone exactly.
    last = now;
}
