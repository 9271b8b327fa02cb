/*
 * Hands the URL to Qt's desktop services and passes back their result.
 */
#include "platform/shell/shell_open.h"

#include <QDesktopServices>

bool OpenInShell(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
