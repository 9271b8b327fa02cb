// The order form's edit controls and the customer detail each one holds.
#pragma once

#include "document/document_records.h"

#include <utility>

inline constexpr std::pair<int, QString CustomerInfo::*> kOrderFormEdits[] = {
    {1162, &CustomerInfo::name},      {1163, &CustomerInfo::firstName},
    {1164, &CustomerInfo::address},   {1166, &CustomerInfo::postCode},
    {1169, &CustomerInfo::city},      {1167, &CustomerInfo::country},
    {1168, &CustomerInfo::telephone}, {1165, &CustomerInfo::email},
};
