// The save dialog of a test: it answers with a set path (empty: cancelled) and keeps every
// name it proposed.
#pragma once

#include "document/save_dialog.h"

#include <QStringList>

struct ScriptedSaveDialog : SaveFileDialog {
    QString answer;
    QStringList proposals;
    QString Ask(const QString& proposedName) override {
        proposals.append(proposedName);
        return answer;
    }
};
