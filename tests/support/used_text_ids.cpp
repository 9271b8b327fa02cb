/*
 * Reads one id or inclusive "first-last" range per line, skipping blank and #-comment lines, and
 * expands every range in file order.
 */
#include "support/used_text_ids.h"

#include <QFile>
#include <QStringList>

std::vector<uint32_t> ReadUsedTextIds(const QString& path) {
    std::vector<uint32_t> ids;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ids;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList range = line.split('-');
        // Text that is not a number reads as 0. A reversed range such as "5-3" adds nothing, since
        // 5 <= 3 fails.
        const uint32_t first = range[0].toUInt();
        const uint32_t last = range.size() > 1 ? range[1].toUInt() : first;
        for (uint32_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}
