/*
 * Checks how CTileRaster::WriteXml writes a raster into an order document. Each test opens PAVELOR
 * > DONNEES with OpenDonnees, writes the raster, and compares the whole text with the
 * CRLF-separated markup that Donnees builds. The header gives TYPE, DIM_HORIZ, DIM_VERT and
 * NB_CARREAUX. LISTE_CARREAUX then holds one CARREAUX element listing the data bytes in storage
 * order, each followed by a comma. The first test also saves the file, runs xmllint on it and
 * reads it back with QXmlStreamReader; the others cover other modes, rasters without their own
 * data, and all 256 byte values.
 */
#include "model/raster/tile_raster.h"
#include "order/xml/xml_document.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace {

using XmlAddFlags::AsChild;

// A document holding PAVELOR > DONNEES, with DONNEES the main position, as the order file
// calls the raster.
void OpenDonnees(CXmlDocument& xml) {
    // Level 0 puts PAVELOR at the top, and AsChild nests DONNEES under it. EnterElement makes
    // DONNEES the main position, so WriteXml adds its elements inside it.
    xml.AddElement("PAVELOR", "", 0);
    xml.AddElement("DONNEES", "", AsChild);
    xml.EnterElement();
}

// 2 x 1 tiles: a quartered tile with colours above 127 and textures, and a whole tile.
CTileRaster TwoTiles() {
    CTileRaster design;
    // Mode 0 with 8 by 4 cells gives 32 data bytes, which is the NB_CARREAUX expected in the first
    // test.
    design.Create(0, 8, 4);
    // Colours 200 and 129 are above 127, so the expected list checks that they come out as 200 and
    // 129 and not as negative numbers.
    design.SetTile(0, 0, 0, 5, 200, 129, 3, 255, 1, 2, 3, 4);
    design.SetTile(1, 0, TileRecord::WholeTile(128));
    return design;
}

QString Donnees(const QString& inner) {
    return "<PAVELOR>\r\n<DONNEES>\r\n" + inner + "</DONNEES>\r\n</PAVELOR>\r\n";
}

TEST(TileRasterXml, TwoTilesGiveTheirCellsInStorageOrder) {
    CTileRaster design = TwoTiles();
    CXmlDocument xml;
    OpenDonnees(xml);
    const int donnees = xml.MainPosition();
    design.WriteXml(xml);
    EXPECT_EQ(xml.MainPosition(), donnees) << "the main position is the element called for";

    // The expected list is data[0] to data[31] as stored, not grouped tile by tile; the reader
    // loop below checks the same numbers against design.data.
    const QString list =
        "0,5,200,129,0,0,128,128,3,255,1,2,128,128,0,0,3,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    EXPECT_EQ(xml.Text().toStdString(),
              Donnees("<TYPE>0</TYPE>\r\n<DIM_HORIZ>8</DIM_HORIZ>\r\n<DIM_VERT>4</DIM_VERT>\r\n"
                      "<NB_CARREAUX>32</NB_CARREAUX>\r\n<LISTE_CARREAUX>\r\n<CARREAUX>" +
                      list + "</CARREAUX>\r\n</LISTE_CARREAUX>\r\n")
                  .toStdString());
    EXPECT_TRUE(xml.IsWellFormed());

    // Saved, it is well formed for xmllint, and a reader gets every value back.
    QTemporaryDir dir;
    const QString path = dir.filePath("design.xml");
    ASSERT_TRUE(xml.SaveToFile(path));
    QProcess lint;
    // The test needs xmllint on the PATH; if it cannot start, waitForFinished returns false and
    // the test stops here with the message.
    lint.start("xmllint", {"--noout", path});
    ASSERT_TRUE(lint.waitForFinished(60000)) << "xmllint (libxml2-utils) did not run";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList numbers;
    int horizontal = 0, vertical = 0, cells = 0;
    // Only start elements matter here. readElementText consumes each element through its end tag,
    // so the loop carries on after it.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() == u"DIM_HORIZ") horizontal = reader.readElementText().toInt();
        if (reader.name() == u"DIM_VERT") vertical = reader.readElementText().toInt();
        if (reader.name() == u"NB_CARREAUX") cells = reader.readElementText().toInt();
        if (reader.name() == u"CARREAUX") numbers = reader.readElementText().split(u',');
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(horizontal, 8);
    EXPECT_EQ(vertical, 4);
    EXPECT_EQ(cells, 32);
    // Because of the trailing comma, splitting on ',' gives 33 parts: the 32 numbers and an empty
    // last string.
    ASSERT_EQ(numbers.size(), 33) << "a ',' after the last number too";
    EXPECT_EQ(numbers.last(), "");
    for (int i = 0; i < 32; ++i) EXPECT_EQ(numbers[i].toInt(), design.data[i]) << i;
}

TEST(TileRasterXml, ModesAndRastersWithoutTheirOwnData) {
    CTileRaster rgb;
    rgb.Create(1, 2, 1);
    rgb.SetPixelRgb(1, 0, RgbColour{255, 10, 0});
    CTileRaster other;
    other.Create(0, 2, 1);
    CTileRaster noStorage;
    noStorage.Create(2, 3, 1);
    CTileRaster empty;
    empty.Create(0, 0, 0);
    CTileRaster borrowed;
    borrowed.width = 2;
    borrowed.height = 1;
    borrowed.count = 2;
    // borrowed has dimensions and a count, but its pointer leads into other's buffer. WriteXml
    // still writes its dimensions, but its list comes out empty.
    borrowed.data = other.data;  // not its own

    struct Case {
        const char* what;
        const CTileRaster* raster;
        QString inner;
    };
    const QString head = "<TYPE>%1</TYPE>\r\n<DIM_HORIZ>%2</DIM_HORIZ>\r\n<DIM_VERT>%3</DIM_VERT>\r\n"
                         "<NB_CARREAUX>%4</NB_CARREAUX>\r\n";
    // Mode 1 writes three numbers per cell (pixel 0 black, pixel 1 255,10,0) while NB_CARREAUX
    // stays 2. Create refuses mode 2, so its dimensions come out as 0 with an empty list. A 0 by 0
    // raster still gets an empty CARREAUX inside its list.
    const Case cases[] = {
        {"red, green, blue per cell", &rgb,
         head.arg(1).arg(2).arg(1).arg(2) +
             "<LISTE_CARREAUX>\r\n<CARREAUX>0,0,0,255,10,0,</CARREAUX>\r\n</LISTE_CARREAUX>\r\n"},
        {"a mode the raster refuses: nothing created", &noStorage,
         head.arg(2).arg(0).arg(0).arg(0) + "<LISTE_CARREAUX/>\r\n"},
        {"no cells", &empty,
         head.arg(0).arg(0).arg(0).arg(0) + "<LISTE_CARREAUX>\r\n<CARREAUX/>\r\n</LISTE_CARREAUX>\r\n"},
        {"data it does not own", &borrowed, head.arg(0).arg(2).arg(1).arg(2) + "<LISTE_CARREAUX/>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlDocument xml;
        OpenDonnees(xml);
        c.raster->WriteXml(xml);
        EXPECT_EQ(xml.Text().toStdString(), Donnees(c.inner).toStdString());
    }
}

TEST(TileRasterXml, EveryByteValueIsWrittenAsItsDecimal) {
    CTileRaster design;
    design.Create(0, 16, 16);
    // 16 by 16 cells in mode 0 give exactly 256 bytes, so storing 255 - i writes every byte value
    // once, from 255 down to 0.
    for (int i = 0; i < 256; ++i) design.data[i] = uint8_t(255 - i);
    CXmlDocument xml;
    OpenDonnees(xml);
    design.WriteXml(xml);
    QString expected;
    for (int i = 0; i < 256; ++i) expected += QString::asprintf("%d,", 255 - i);
    EXPECT_TRUE(xml.Text().contains("<CARREAUX>" + expected + "</CARREAUX>\r\n"));
}

}  // namespace
