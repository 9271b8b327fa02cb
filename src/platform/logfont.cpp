/*
 * Converts the fixed 32-unit face name to and from QString; SetFaceName rewrites all 32 units.
 */
#include "platform/logfont.h"

QString LogFontRecord::FaceName() const {
    int n = 0;
    while (n < kFaceNameLength && lfFaceName[n] != 0) ++n;
    return QString(reinterpret_cast<const QChar*>(lfFaceName), n);
}

void LogFontRecord::SetFaceName(const QString& name) {
    const int n = static_cast<int>(std::min<qsizetype>(name.size(), kFaceNameLength - 1));
    for (int i = 0; i < kFaceNameLength; ++i) {
        // Units past the name are zeroed, so equality never depends on leftovers.
        lfFaceName[i] = i < n ? static_cast<char16_t>(name.at(i).unicode()) : u'\0';
    }
}
