// What a message about a file that could not be written says under the line naming the file:
// the system's reason, and, for the design's own file, what the user can do about it.
#pragma once

#include "platform/atomic_file.h"

#include <QString>

// The message with the system's reason on a line of its own (nothing added without one).
QString WithReason(const QString& message, const QString& reason);

// A save of the design that failed: the string table's line, the file, the system's reason and
// what the user can do (another folder, room on the disk, another name), each through Save As.
QString SaveFailureMessage(const QString& name, const QString& reason, AtomicFailure failure);
