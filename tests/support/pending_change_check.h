// Switches on, for a whole test program, the document's check of the pending change: a Commit
// that copies only the declared block first checks that the design agrees with the undo copy
// everywhere else, and a breach fails the test that is running.
#pragma once

#include "document/pavelor_doc.h"

#include <gtest/gtest.h>

inline bool SwitchOnPendingChangeCheck() {
    CPavelorDoc::PendingChangeCheck& check = CPavelorDoc::PendingCheck();
    check.on = true;
    check.report = [](const QString& breach) { ADD_FAILURE() << breach.toStdString(); };
    return true;
}
