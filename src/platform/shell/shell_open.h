// Opening a web page or a local file with the desktop's own handler (the browser, the help
// viewer), as a double click in the file manager would.
#pragma once

#include <QUrl>

// False when the desktop has no handler for it or the handler could not be started.
bool OpenInShell(const QUrl& url);
