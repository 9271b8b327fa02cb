// The folder of the user's runtime files (sockets, locks) that Qt takes from XDG_RUNTIME_DIR.
// A session started without the variable (a remote shell, su, a container) makes Qt warn at
// every start and fall back to a folder of its own naming.
#pragma once

#include <QString>

// Where XDG_RUNTIME_DIR is unset or empty, sets it to the folder Qt falls back to,
// runtime-<user name> in the temporary folder, once that folder is sound as Qt wants it: a
// folder (not a link) owned by the user, with access 0700 and nothing more, made so when it is
// missing. In every other case the variable is left alone, and Qt says what is wrong. Call it
// before the application object is made. Gives the folder set, or an empty string.
QString UsePrivateRuntimeFolder();
