// The UI text ids the program looks up, as resources/lang/used_ids.txt lists them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The ids in the file's order, ranges "first-last" expanded; empty when it cannot be read.
std::vector<uint32_t> ReadUsedTextIds(const QString& path);
