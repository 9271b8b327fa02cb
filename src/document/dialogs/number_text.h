// Numbers as the dialogs show and read them: integers plainly, reals with the decimal sign of
// the UI language, in the shortest form that reads back as the same value.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// The locale of the UI language (the language id of the profile or of the process).
QLocale UiLocale();
// The locale of a Windows language id; the C locale for an id no locale has.
QLocale LocaleOfLanguageId(int id);

QString FormatUiNumber(float value);
QString FormatUiNumber(double value);
// A real that a dialog only shows, as the framework shows a float: six significant digits, with
// the decimal sign of the UI language.
QString FormatShownNumber(float value);
// The text of an edit as a number: leading and trailing blanks allowed, nothing else; reals in
// the UI language's form or with a point, without group separators, and finite (not "nan" nor
// "inf").
std::optional<int> ParseUiInt(const QString& text);
// The text of an edit as a whole number of any length (blanks around it allowed, a sign, then
// digits only): its value when it fits in 64 bits, else fits is false.
struct WholeNumber {
    int64_t value = 0;
    bool fits = true;
};
std::optional<WholeNumber> ParseWholeNumber(const QString& text);
std::optional<float> ParseUiFloat(const QString& text);
std::optional<double> ParseUiDouble(const QString& text);
