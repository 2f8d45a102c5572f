#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class PartModel;

// Where a row that is no list entry stands on its page.
enum class PagePlace : uint8_t {
    Button0,  // an option button of the first frame
    Button1,  // of the second frame
    CheckBox, // a check box
    Typed,    // the typed-number box (its row is also check box 7)
};

// One row with a place on the page: the place and its index there.
struct PagePlacement
{
    int row = 0; // index into the part's rows
    PagePlace place = PagePlace::CheckBox;
    int slot = 0;
};

// The page of one step as its rows alone decide it: which rows it shows,
// which of them are list entries, and where every other one stands. Every
// page of the step with the same major group shown is laid out alike, so a
// part keeps the layout of each of its pages once it is made (PartModel),
// and a page is filled in the time its places take, however long its list.
//
// A page shows the rows from the step's first to the last that shares its
// step; after the first step a major group's menu hides the other menus'
// rows. The option buttons take the two frames, each frame the heading of
// the first button placed in it, in the order of the rows; a button whose
// heading has no frame, or whose frame is full, is not shown. The check
// boxes take their places in order; the typed number takes the seventh box
// for its row.
class PageLayout
{
public:
    static constexpr int ButtonsPerFrame = 9;
    static constexpr int CheckBoxes = 8;
    static constexpr int TypedBox = 6;

    // The page whose step begins at rows[first], showing the rows of
    // `menu` and of menu 0 (every row when `menu` is 0).
    PageLayout(const PartModel &part, int first, int16_t menu);

    int first() const { return m_first; }
    // One past the step's last row.
    int end() const { return m_end; }
    // The list's entries (indexes into the rows) and their SWRecs, in order.
    const std::vector<int> &listRows() const { return m_listRows; }
    const QList<int32_t> &listRecs() const { return m_listRecs; }
    // The other rows that find a place, in the order of the rows.
    const std::vector<PagePlacement> &placed() const { return m_placed; }
    // The last list entry of that SWRec; -1 when the list has none.
    int listIndexOf(int32_t swRec) const;
    // The last list entry whose characters a code holds at the entry's
    // position (its suffix starting at `suffixStart`), letter case aside;
    // -1 when no entry's characters are there.
    int lastListEntryIn(QStringView code, qsizetype suffixStart) const;
    // The list's entries in the texts of one price column (by its index),
    // as the part's model keeps them while the user's locale stays.
    std::optional<QStringList> &keptEntries(size_t column) const { return m_entries.at(column); }

private:
    int m_first = 0;
    int m_end = 0;
    std::vector<int> m_listRows;
    QList<int32_t> m_listRecs;
    std::vector<PagePlacement> m_placed;
    // The list entries by SWRec, and by what they write where (the
    // characters upper-cased), each sorted so that the last entry of a key
    // comes last: kept small, as most pages are.
    std::vector<std::pair<int32_t, int>> m_byRec;
    struct Written
    {
        int16_t position = 0;
        int16_t digits = 0;
        QString characters;
        int entry = 0;
        auto key() const { return std::tie(position, digits, characters); }
    };
    std::vector<Written> m_written;
    std::vector<std::pair<int16_t, int16_t>> m_places; // the places written, each once
    mutable std::array<std::optional<QStringList>, 2> m_entries;
};
