#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The list lines of the text search's parts, held compactly: each part's
// number and the description as its line shows it (at most 60 characters)
// in UTF-8 in one block of text, and its product type as an index into the
// few product types listed. A line is made when it is shown.
class PartLines
{
public:
    int size() const { return static_cast<int>(m_record.size()); }
    bool empty() const { return m_record.empty(); }
    // The list line of row: part number, tab, description padded or cut to
    // 60 characters, tab, product type, tab.
    QString at(int row) const;
    // The part numbers of the rows whose part number is the longest or one
    // character shorter, at most max of them, in row order: the widest part
    // numbers of the list are among them.
    QStringList longestItems(int max) const;

    bool operator==(const PartLines &other) const;

    // Where a row's texts lie, and its product type.
    struct Record
    {
        uint32_t start; // where the part number begins in m_text
        uint32_t desc;  // where the description (as the line shows it) begins
        uint32_t end;   // and where it ends
        uint16_t type;  // index into m_types
        uint16_t itemChars;
    };

private:
    friend class PartSearchIndex;

    std::vector<Record> m_record; // by row
    QByteArray m_text;
    QStringList m_types;
    int m_longestItem = 0;
};
