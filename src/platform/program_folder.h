// The folder of the running program, where its data files lie (language files, palettes, help).
#pragma once

#include <QString>

// The folder with a trailing '/': the one a test set, else the program file's folder.
QString ProgramFolder();
// Makes ProgramFolder return another folder (tests); an empty text goes back to the program's.
void SetProgramFolder(const QString& folder);
