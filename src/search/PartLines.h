#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

// The list lines of the text search's parts, held compactly and made when a
// line is shown. Each part's folded texts (its part number and description
// with every letter's case ignored, in UTF-8) are held once, for the search
// to look through; a line whose texts are plain ASCII is made from them and
// the places of its capital letters, any other line from its own texts in
// UTF-8. The product type is an index into the few product types listed.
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

    // How a row's line is made.
    struct Record
    {
        uint64_t itemUpper = 0;      // made from the folded texts: the capital letters of
        uint64_t descUpper = 0;      // the part number and of the shown description, bit by character
        uint32_t text = kFromFolded; // else: where its own texts begin in m_text
        uint16_t type = 0;           // index into m_types
        uint16_t itemChars = 0;      // the part number's length (at most 65535)
    };
    static constexpr uint32_t kFromFolded = 0xFFFFFFFF;

private:
    friend class PartSearchIndex;

    QString item(int row) const;

    std::vector<Record> m_record; // by row
    // Per row: the folded part number, '\n', the folded description, '\n'.
    QByteArray m_folded;
    std::vector<uint32_t> m_start;   // where each row's folded texts begin; one more at the end
    std::vector<uint32_t> m_itemLen; // bytes of the folded part number
    // The rows' own texts where needed: the part number's and the shown
    // description's byte counts (32 bits each), then their bytes.
    std::string m_text;
    QStringList m_types;
    int m_longestItem = 0;
};
