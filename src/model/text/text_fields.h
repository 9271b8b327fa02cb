// Small text helpers of the UI text table, used by its callers too.
#pragma once

#include <QString>

// Parts of a text by a separator:
//   n = -1: the characters of source that occur in separator (taken as a set), in order;
//   n = -2: the part before the first separator, empty when there is none;
//   n = -3: the part after the first separator, empty when there is none;
//   n >= 0: field n (from 0) of source split at separator, empty when it has fewer fields.
QString ExtractField(const QString& source, int n, const QString& separator);

// Replaces old by new, searching again from the start after every replacement, until old no
// longer occurs (so a run of "\\\\" under old "\\\\", new "\\" shrinks to one). When new holds
// old that search would never end; the replacement is then made in one left-to-right pass.
QString ReplaceAll(QString text, const QString& old, const QString& replacement);
