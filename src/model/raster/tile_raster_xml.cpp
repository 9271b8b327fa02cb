// The raster's part of the order file: its mode and dimensions, and every cell byte as a
// decimal number followed by ",", inside LISTE_CARREAUX.
#include "model/raster/tile_raster.h"

#include "order/xml/xml_document.h"

#include <QString>

#include <array>
#include <cstring>

namespace {

// "%d," of every byte value, as four UTF-16 units and the count of those that count.
struct DecimalTable {
    std::array<std::array<char16_t, 4>, 256> text{};
    std::array<uint8_t, 256> length{};

    DecimalTable() {
        for (int v = 0; v < 256; ++v) {
            const QString s = QString::number(v) + u',';
            length[v] = uint8_t(s.size());
            for (qsizetype k = 0; k < s.size(); ++k) text[v][k] = s[k].unicode();
        }
    }
};

// Room left before the list: the document puts the text before the element into it, so the
// list is not copied (a QString prepends into free space before its characters).
constexpr qsizetype kHeadroom = 1 << 16;

// The bytes as one text, appended into a string reserved for the longest case.
QString CellList(const uint8_t* bytes, size_t count) {
    static const DecimalTable table;
    QString list;
    if (count == 0) return list;
    // Four units per byte at most; every byte writes all four and advances by its own.
    list.resize(kHeadroom + qsizetype(count) * 4);
    char16_t* const start = reinterpret_cast<char16_t*>(list.data()) + kHeadroom;
    char16_t* out = start;
    for (size_t i = 0; i + 1 < count; ++i) {
        std::memcpy(out, table.text[bytes[i]].data(), 8);
        out += table.length[bytes[i]];
    }
    const uint8_t last = bytes[count - 1];
    std::memcpy(out, table.text[last].data(), size_t(table.length[last]) * 2);
    out += table.length[last];
    list.truncate(kHeadroom + (out - start));
    list.remove(0, kHeadroom);
    return list;
}

}  // namespace

void CTileRaster::WriteXml(CXmlDocument& xml) const {
    using XmlAddFlags::AsChild;
    xml.AddElement(QStringLiteral("TYPE"), QString::number(mode), AsChild);
    xml.AddElement(QStringLiteral("DIM_HORIZ"), QString::number(width), AsChild);
    xml.AddElement(QStringLiteral("DIM_VERT"), QString::number(height), AsChild);
    xml.AddElement(QStringLiteral("NB_CARREAUX"), QString::number(count), AsChild);
    xml.AddElement(QStringLiteral("LISTE_CARREAUX"), QString(), AsChild);
    xml.EnterElement();
    if (allocated)
        xml.AddElement(QStringLiteral("CARREAUX"), CellList(data, data ? ByteCount() : 0), AsChild);
    xml.LeaveElement();
}
