/*
 * Builds the text of messages about files that could not be read or written. WithReason and
 * WithFileName format a message with the system's reason or a file name, and SaveFailureMessage
 * joins the save-failed line, the file, the reason and one advice line that AdviceText picks from
 * the stage where the atomic write stopped.
 */
#include "document/write_failure.h"

#include "model/text/string_table.h"
#include "model/text/text_table.h"

#include <QFileInfo>

namespace {

constexpr int kTextAnotherFolder = 3100;
constexpr int kTextRoomOnTheDisk = 3101;
constexpr int kTextNameOfAFolder = 3102;

// What the user can do, by where the write stopped; -1 when nothing the user does would help.
int AdviceText(const QString& name, AtomicFailure failure) {
    // A name that is a folder gets the folder advice before the failure stage is looked at,
    // whatever that stage was.
    if (QFileInfo(name).isDir()) return kTextNameOfAFolder;
    switch (failure) {
        case AtomicFailure::Create:
            return kTextAnotherFolder;
        case AtomicFailure::Write:
            return kTextRoomOnTheDisk;
        case AtomicFailure::Replace:
            return kTextAnotherFolder;
        case AtomicFailure::None:
            break;
    }
    return -1;
}

}  // namespace

QString WithReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\n") + reason;
}

QString WithFileName(const QString& message, const QString& file) {
    static const QString kStops = QStringLiteral(".!?\u2026\u3002");
    const QString text = message.trimmed();
    // The stop is looked for in the trimmed text, so "Done. " still counts as a sentence, and that
    // branch returns the trimmed text; the other branch keeps the message untouched.
    if (!text.isEmpty() && kStops.contains(text.back())) return text + QStringLiteral("\n") + file;
    return QStringLiteral("%1 : %2").arg(message, file);
}

QString SaveFailureMessage(const QString& name, const QString& reason, AtomicFailure failure) {
    QString message = WithReason(LoadText(kStringSaveFailed) + QStringLiteral("\n") + name, reason);
    const int advice = AdviceText(name, failure);
    // AtomicFailure::None gives -1, so no advice line is added.
    if (advice >= 0) message += QStringLiteral("\n") + LoadText(advice);
    return message;
}
