// The program's built-in string table: the French defaults of its resources (menus, dialog
// templates, messages) and the framework's messages, read from resources/strings.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Ids of the framework's messages in the string table.
inline constexpr int kStringFileNotFound = 61697;    // "%1" is the file name
inline constexpr int kStringAccessDenied = 61698;    // "%1" is the file name
inline constexpr int kStringFileError = 61699;       // "%1" is the file name
inline constexpr int kStringNoErrorMessage = 61700;  // no message for the cause
inline constexpr int kStringOpenFailed = 61701;      // a document that cannot be opened
inline constexpr int kStringSaveFailed = 61702;      // a document that cannot be written
inline constexpr int kStringSaveAsTitle = 61703;     // title of the save dialog

// The string-table text of an id, or nothing when the table has none.
std::optional<QString> FindStringResource(uint32_t id);
