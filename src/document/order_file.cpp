// The order file: the design's size and settings, the customer's details and the complete tile
// list of the committed design, written as XML beside the document file ("<path>.xml").
#include "document/pavelor_doc.h"

#include "model/text/text_table.h"
#include "order/xml/xml_document.h"

#include <utility>

namespace {

constexpr int kTextOrderFileIsOwnFile = 2751;

void AddChild(CXmlDocument& xml, const char* name, QString value) {
    xml.AddElement(QLatin1String(name), std::move(value), XmlAddFlags::AsChild);
}

void AddChild(CXmlDocument& xml, const char* name, int value) {
    AddChild(xml, name, QString::number(value));
}

}  // namespace

bool CPavelorDoc::WriteOrderFile(QString* failure) {
    // Without a path there is no folder to write beside: write nothing rather than a stray
    // ".xml" in the process's folder.
    if (path.isEmpty()) return false;
    Commit();
    // A symbolic link of that name may lead onto the design itself, or onto the picture it was
    // made from: the file is not written there.
    const QString target = path + QStringLiteral(".xml");
    if (IsOwnFile(target)) {
        Window().MessageBox(LoadText(kTextOrderFileIsOwnFile).arg(target), MessageKind::Notice);
        return false;
    }

    CXmlDocument xml;
    xml.AddElement(QStringLiteral("PAVELOR"), QString(), 0);
    AddChild(xml, "VERSION", fileVersion);
    AddChild(xml, "NOM", path);
    AddChild(xml, "LARGEUR", columns);
    AddChild(xml, "HAUTEUR", rows);
    AddChild(xml, "UNITES_DE_MESURE", settings.unites);
    AddChild(xml, "UNITES_MONETAIRE", settings.money);
    AddChild(xml, "PALETTE", settings.palettefile);
    AddChild(xml, "DECALAGE", settings.decalage);

    AddChild(xml, "INFORMATIONS_CLIENT", QString());
    xml.EnterElement();
    AddChild(xml, "NOM", customer.name);
    AddChild(xml, "PRENOM", customer.firstName);
    AddChild(xml, "ADRESSE", customer.address);
    AddChild(xml, "CODE_POSTAL", customer.postCode);
    AddChild(xml, "VILLE", customer.city);
    AddChild(xml, "PAYS", customer.country);
    AddChild(xml, "TELEPHONE", customer.telephone);
    AddChild(xml, "EMAIL", customer.email);
    xml.LeaveElement();

    AddChild(xml, "DONNEES", QString());
    xml.EnterElement();
    undoRaster.WriteXml(xml);
    xml.LeaveElement();

    if (xml.SaveToFile(target)) return true;
    if (failure) *failure = xml.Result().isEmpty() ? QStringLiteral("write failed") : xml.Result();
    return false;
}
