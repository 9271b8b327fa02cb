// What a picture imported as a design may be, and the message that says why one was not.
#pragma once

#include "platform/imaging/picture_reader.h"

#include <QString>

// One tile per pixel: a picture is read only within the design's own limits (document_limits.h).
PictureLimits ImportPictureLimits();

// "Cannot read the picture : <path>", then the reason of the failure on a line of its own.
QString PictureImportFailure(const QString& path, const PictureReadResult& read);
