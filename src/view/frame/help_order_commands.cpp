/*
 * Binds the order form, web site, forums, ordering help and gallery-delete commands to their
 * document handlers, each lambda holding the document by reference.
 */
#include "view/frame/help_order_commands.h"

#include "document/pavelor_doc.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"

void BindHelpOrderCommands(CMainFrame& frame, CPavelorDoc& doc) {
    namespace C = CommandId;
    frame.SetHandler(C::OrderForm, [&doc] { doc.OnOrder(); });
    frame.SetHandler(C::WebSite, [&doc] { doc.OnHelpWebSite(); });
    frame.SetHandler(C::UserForums, [&doc] { doc.OnHelpForums(); });
    frame.SetHandler(C::OrderingHelp, [&doc] { doc.OnHelpOrdering(); });
    frame.SetHandler(C::DeleteGalleryItem, [&doc] { doc.OnDeleteGalleryItem(); });
}
