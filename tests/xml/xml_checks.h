// Checks shared by the XML tests: that the element table describes the text, and the element
// tree as the table and as QXmlStreamReader see it.
#pragma once

#include "order/xml/xml_document.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Failures show QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Every record in use lies inside its parent, starts with "<" + its name, ends with its end
// tag, and is linked both ways; depths and first-child flags agree with the links. Returns
// the first failure, empty when the table is sound.
QString CheckRecords(const CXmlDocument& doc);

// The tree of the table in document order: "name[start,length,start tag,end tag]{children}".
QString RecordTree(const CXmlDocument& doc);

// The tree as QXmlStreamReader reads the text: "name=value{children}" with the text of leaf
// elements as value; an error text when the reader fails.
QString ReaderTree(const QString& text);

// Runs xmllint --noout on a file; returns its messages, empty when the file is well formed.
QString XmllintErrors(const QString& path);

#define EXPECT_RECORDS_SOUND(doc)                          \
    do {                                                   \
        const QString problem = CheckRecords(doc);         \
        EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem); \
    } while (0)
