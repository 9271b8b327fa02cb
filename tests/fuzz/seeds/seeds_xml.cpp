/*
 * Makes seeds for the XML target, each a leading byte followed by a document. An order file
 * written through CXmlDocument, with a path, an apostrophe and quotes that need escaping, is given
 * as UTF-8 under bytes 0 and 4 and as UTF-16 under byte 1. Hand-written texts add a declaration, a
 * doctype, a comment, CDATA, a processing instruction, tags differing only in case, unbalanced
 * tags and lone surrogates.
 */
#include "seed_writer.h"

#include "model/raster/tile_raster.h"
#include "order/xml/xml_document.h"

namespace {

// An order file as the program writes it, for a 2 x 1-tile design.
QString OrderText() {
    using XmlAddFlags::AsChild;
    CXmlDocument xml;
    xml.AddElement("PAVELOR", "", 0);
    xml.AddElement("VERSION", "23", AsChild);
    xml.AddElement("NOM", "/home/a & b/<d>.pv2", AsChild);
    xml.AddElement("INFORMATIONS_CLIENT", "", AsChild);
    xml.EnterElement();
    xml.AddElement("NOM", "O'Brien \"x\"", AsChild);
    xml.AddElement("PRENOM", "", AsChild);
    xml.LeaveElement();
    xml.AddElement("DONNEES", "", AsChild);
    xml.EnterElement();
    CTileRaster design;
    // Dimensions of 8 and 4 give the 2 x 1 tiles, at four units a tile, as MixedDesign's Create
    // uses.
    design.Create(0, 8, 4);
    design.SetTile(0, 0, TileRecord::WholeTile(200));
    design.WriteXml(xml);
    xml.LeaveElement();
    return xml.Text();
}

// Copies the UTF-16 units in host byte order, two bytes each, behind selector byte 1.
QByteArray Utf16(const QString& text) {
    return QByteArray(1, char(1)) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

FUZZ_SEEDS(fuzz_xml) {
    const QString order = OrderText();
    seeds.Add(QByteArray(1, char(0)) + order.toUtf8());
    seeds.Add(QByteArray(1, char(4)) + order.toUtf8());
    seeds.Add(Utf16(order));
    seeds.Add(QByteArray(1, char(2)) +
              "<?xml version='1.0'?>\r\n<!DOCTYPE a>\r\n<!-- c --><a x='>/' y=\"/>\"><B></b>"
              "<![CDATA[<c>]]><?pi?>t</A>");
    seeds.Add(QByteArray(1, char(0)) + "<a><b><c/></a></d><e x='<a");
    seeds.Add(Utf16(QString("<a>") + QChar(0xD800) + "</a>" + QChar(0xDC00)));
}
