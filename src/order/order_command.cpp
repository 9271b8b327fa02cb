// The order command: the order form over the document's details, completed from the profile;
// once the form is closed, the design's file is saved again without the order marker. A design
// that has no file of the user's choosing was not written by the form and is not written now.
#include "document/pavelor_doc.h"
#include "order/commander.h"

void CPavelorDoc::OnOrder() {
    CCommander form(*this);
    FillCustomerFromProfile(customer);
    form.details = customer;
    form.DoModal();
    orderMarker = 0;
    if (HasChosenFile(*this)) DoSave(path, true);
}
