// The table of UI texts: every text the user sees is looked up by its numeric id.
#pragma once

#include <QString>

// The text of an id in the current UI language; -1 gives an empty text.
QString LoadText(int id);
