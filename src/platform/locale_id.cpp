/*
 * Maps a QLocale to a Windows language id by walking one fixed table of language, territory and id
 * entries. LanguageIdOfLocale scans the whole table once: an entry with the same language and
 * territory is returned at once, and an entry for the language with AnyTerritory is remembered as
 * the fallback. ThreadLocaleId applies the same lookup to the default QLocale, so whatever a test
 * sets as that default decides its result.
 */
#include "platform/locale_id.h"

namespace {

// One table row; the lookup compares only language and territory, so a language's territory
// entries and its AnyTerritory entry may stand in any order.
struct LocaleId {
    QLocale::Language language;
    QLocale::Territory territory;  // AnyTerritory: the language's main id
    int id;
};

// The languages of the language menu come first, each with its main id.
constexpr LocaleId kLocaleIds[] = {
    {QLocale::French, QLocale::AnyTerritory, 0x040C},
    {QLocale::French, QLocale::Belgium, 0x080C},
    {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::French, QLocale::Switzerland, 0x100C},
    {QLocale::French, QLocale::Luxembourg, 0x140C},
    {QLocale::French, QLocale::Monaco, 0x180C},
    {QLocale::English, QLocale::AnyTerritory, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1C09},
    {QLocale::English, QLocale::India, 0x4009},
    {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Italian, QLocale::Switzerland, 0x0810},
    {QLocale::German, QLocale::AnyTerritory, 0x0407},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::Luxembourg, 0x1007},
    {QLocale::Dutch, QLocale::AnyTerritory, 0x0413},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::Portuguese, QLocale::AnyTerritory, 0x0416},
    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Danish, QLocale::AnyTerritory, 0x0406},
    {QLocale::Finnish, QLocale::AnyTerritory, 0x040B},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    {QLocale::NorwegianNynorsk, QLocale::AnyTerritory, 0x0814},
    {QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    {QLocale::Swedish, QLocale::Finland, 0x081D},
    {QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    {QLocale::Greek, QLocale::AnyTerritory, 0x0408},
    {QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    {QLocale::Arabic, QLocale::Iraq, 0x0801},
    {QLocale::Arabic, QLocale::Egypt, 0x0C01},
    {QLocale::Arabic, QLocale::Morocco, 0x1801},
    {QLocale::Hindi, QLocale::AnyTerritory, 0x0439},
    {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::Thai, QLocale::AnyTerritory, 0x041E},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    {QLocale::Spanish, QLocale::AnyTerritory, 0x040A},
    {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Spanish, QLocale::Argentina, 0x2C0A},
    {QLocale::Spanish, QLocale::Colombia, 0x240A},
    {QLocale::Spanish, QLocale::Chile, 0x340A},
    {QLocale::Spanish, QLocale::UnitedStates, 0x540A},
    {QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},
    {QLocale::Czech, QLocale::AnyTerritory, 0x0405},
    {QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    {QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422},
    {QLocale::Romanian, QLocale::AnyTerritory, 0x0418},
    {QLocale::Catalan, QLocale::AnyTerritory, 0x0403},
};

}  // namespace

// Example: French in Canada matches its own row and gives 0x0C0C; French in France has no row of
// its own and gives the French AnyTerritory id 0x040C; a language missing from the table gives
// 0x0409.
int LanguageIdOfLocale(const QLocale& locale) {
    int main = 0;
    for (const LocaleId& entry : kLocaleIds) {
        // Entries of other languages are skipped without effect, so the rows need not be grouped
        // by language.
        if (entry.language != locale.language()) continue;
        if (entry.territory == locale.territory()) return entry.id;
        // The fallback is only remembered here, never returned early, so a later exact territory
        // row still wins.
        if (entry.territory == QLocale::AnyTerritory) main = entry.id;
    }
    // A zero here means no AnyTerritory row was seen for the language, since no row in the table
    // has id 0.
    return main ? main : 0x0409;
}

// A default-constructed QLocale is the process default, so this follows QLocale::setDefault.
int ThreadLocaleId() {
    return LanguageIdOfLocale(QLocale());
}
