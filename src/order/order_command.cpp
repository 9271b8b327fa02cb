// The order command: the order form over the document's details, completed from the profile;
// once the form is closed, the document is saved again without the order marker.
#include "document/pavelor_doc.h"
#include "order/commander.h"

void CPavelorDoc::OnOrder() {
    CCommander form(*this);
    FillCustomerFromProfile(customer);
    form.details = customer;
    form.DoModal();
    orderMarker = 0;
    DoSave(documentName, true);
}
