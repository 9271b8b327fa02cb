/*
 * Gives an empty text for every id, reading no table or file.
 */
#include "model/text_table.h"

QString LoadText(int id) {
    (void)id;
    return QString();
}
