// What a message about a file that could not be read or written says: the file's name, the
// system's reason, and, for the design's own file, what the user can do about it.
#pragma once

#include "platform/atomic_file.h"

#include <QString>

// The message with the system's reason on a line of its own (nothing added without one).
QString WithReason(const QString& message, const QString& reason);

// A message naming a file: "message : file" after a text that is no sentence ("Cannot read the
// picture : photo.png"); after a sentence, which ends with its own stop, the file goes on a
// line of its own ("The document could not be opened." then the file).
QString WithFileName(const QString& message, const QString& file);

// A save of the design that failed: the string table's line, the file, the system's reason and
// what the user can do (another folder, room on the disk, another name), each through Save As.
QString SaveFailureMessage(const QString& name, const QString& reason, AtomicFailure failure);
