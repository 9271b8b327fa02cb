// The colour dialog: a colour chosen from an initial one, or nothing when cancelled. Tests put
// a chooser of their own in its place.
#pragma once

#include "platform/colour.h"

#include <functional>
#include <optional>

class QWidget;

// Opens the colour dialog over parent with the initial colour selected and first among the
// custom colours.
std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial);

// Tests: answers ChooseColour while installed (nullptr removes it).
using ColourChooser = std::function<std::optional<COLORREF>(COLORREF initial)>;
void SetColourChooser(ColourChooser chooser);
