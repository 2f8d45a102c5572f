#pragma once

#include "catalogue/Value.h"
#include "wizard/WizardState.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Catalogue;
class Conflicts;
class PageLayout;

// One part's wizard rows, read from the catalogue once and typed: what every
// reader of order codes (the wizard's engine, the read-back, the tool's part
// listing, the catalogue check) knows about the part. Each rule about a row
// (its kind, its characters, a directive's pair) is written here once.

// How a row is presented, from its presentation code (Typ).
enum class RowKind : uint8_t {
    List,         // at most two characters: an entry of the list of one choice
    OptionButton, // three or more ending in "-": one choice per heading
    CheckBox,     // three or more ending in "+": any number of choices
    Typed,        // three or more ending in "T": a typed number
    Hidden,       // three or more ending in anything else: never shown
    Directive,    // first character "Z": a directive, never shown
};
RowKind rowKindOf(QStringView typ);

// Which pair of price columns a run reads: the list prices (P_Sell,
// AddPrice) or the new ones (N_Sell, N_AddPrice).
enum class PriceColumns : uint8_t { List = 0, New = 1 };

// The characters an option of value `value` writes in `width` positions (a
// letter for 10 to 35 in one position).
QString optionCharacters(int16_t value, int16_t width);

// Whether a row belongs to the step that a row of presentation code
// `stepTyp` and group `stepGrp` began: the same first letter of the
// presentation code, and the same group (letter case aside, as the
// catalogue sorts groups).
bool rowsShareStep(const QString &stepTyp, const QString &stepGrp, const QString &rowTyp, const QString &rowGrp);

// Whether a page that shows the major group's menu `menu` (0: no group
// chosen, every menu) shows a row of menu `rowMenu`: the group's own rows
// and those of menu 0.
inline bool shownWithMenu(int16_t rowMenu, int16_t menu)
{
    return menu == 0 || rowMenu == 0 || rowMenu == menu;
}

// A code as it is read back: each character in upper case, one for one, so
// that no later character moves ("ß" stays one character).
QString orderCodeUpper(QStringView text);
// Whether characters read from an entered code (upper-cased as above) are
// the ones `written` stands for, letter case aside: an option that writes a
// lower-case letter is matched by that letter typed in either case.
bool sameCodeCharacters(QStringView written, QStringView entered);

// A directive's "row,col" pair in its group text ("Z" first or not): the
// first number before the first comma, the second after it (both the whole
// text when there is no comma). None when either is no 16-bit number.
std::optional<std::pair<int16_t, int16_t>> directivePair(QStringView grp);
// One number of such a pair (no "Z" first): the first or the second.
std::optional<int16_t> directiveNumber(const QString &text, bool first);

// The order code's shape: the part number, the separator and a suffix of
// `width` positions, the last of which holds `digits` characters.
struct SuffixFormat
{
    enum class State : uint8_t {
        Missing,   // the part has no "SuffixWidth" row
        Malformed, // its group does not begin with "Z"
        Ok,
    };
    State state = State::Missing;
    int16_t width = 0;  // the SuffixWidth row's Switch
    int16_t digits = 0; // its SwitchDigits
    QString group;      // its Grp as text
    QString separator;  // the group without its "Z" (the whole group when malformed)

    bool ok() const { return state == State::Ok; }
    // The characters the suffix holds.
    int length() const { return width + digits - 1; }
    // Where the suffix starts in a whole order code of `item` (0-based).
    qsizetype suffixStart(const QString &item) const { return item.size() + separator.size(); }
    // The whole order code of a suffix.
    QString wholeCode(const QString &item, const QString &suffix) const { return item + separator + suffix; }
};

// One row of the part's option rows as the wizard walks them (superseded
// rows excluded), in the wizard's order.
struct OptionRow
{
    int32_t swRec = 0;
    int16_t menu = 0;
    int16_t position = 0; // Switch
    int16_t digits = 0;   // SwitchDigits
    int16_t value = 0;    // SWValue
    RowKind kind = RowKind::Hidden;
    QString code; // SWCode
    QString grp;
    QString typ;
    QString heading;
    QString desc;
    QString characters;            // optionCharacters(value, digits)
    std::array<Value, 2> addPrice; // by PriceColumns
    std::array<QString, 3> heads;  // Hed1..Hed3
    std::array<QString, 3> cals;   // Cal1..Cal3
    QString helper;

    const Value &surcharge(PriceColumns columns) const { return addPrice[static_cast<size_t>(columns)]; }
};

// A row of the part's extension table as the directives and the read-back
// use it (superseded rows included).
struct ExtensionRow
{
    int32_t swRec = 0;
    int16_t menu = 0;
    int16_t position = 0;
    int16_t digits = 0;
    int16_t value = 0;
    QString code;
    QString grp;
    QString characters;   // optionCharacters(value, digits)
    bool defined = false; // obpartsoptions holds its SWCode
    QString typ;          // the definition's Typ (empty when undefined)
    QString heading;
    QString desc;
    // Superseded: the replacement's position, width and value (Ns, Nw, Nv).
    bool superseded = false; // Ns is not Null
    Value ns, nw, nv;
    bool placed = false; // Switch and SWValue are set
    bool positionNull = false;
    bool valueNull = false;
    std::array<Value, 2> addPrice; // the definition's, by PriceColumns
    // The group's "row,col" pair (directivePair), none when it holds none.
    std::optional<std::pair<int16_t, int16_t>> pair;
};

// The texts an option row shows on its page, in the user's locale.
struct OptionRowTexts
{
    QString surcharge;     // the surcharge as money, empty when there is none
    QString listEntry;     // description, tab, surcharge (a blank when none), tab, SWRec
    QString buttonCaption; // description padded with dots to 100, tab, SWRec
};

class PartModel
{
public:
    PartModel();
    ~PartModel();
    // The lists below point into the model's own rows: it is never copied.
    PartModel(const PartModel &) = delete;
    PartModel &operator=(const PartModel &) = delete;

    // Reads the part's rows. A part without option rows has a model with no
    // rows; a query that fails gives none and says why (`failure` tells
    // whether the catalogue itself failed).
    static std::shared_ptr<const PartModel> load(Catalogue &db, const QString &item, QString *error);

    QString item;                   // as the catalogue writes it (the option rows' Item)
    QString description;            // of the first option row
    std::array<Value, 2> basePrice; // by PriceColumns
    const Value &price(PriceColumns columns) const { return basePrice[static_cast<size_t>(columns)]; }

    std::vector<OptionRow> rows;
    // The index in `rows` of the first row with that SWRec.
    int indexOf(int32_t swRec) const;
    // One past the last row of the step that rows[index] begins: the rows
    // from it that share its step (rowsShareStep).
    int stepEnd(int index) const { return m_stepEnd[static_cast<size_t>(index)]; }
    // The typed-number rows among rows[first] to rows[last], in order.
    std::span<const int> typedRowsIn(int first, int last) const;
    // The page of the step that begins at rows[first] when it shows the
    // rows of `menu` and of menu 0 (every row when `menu` is 0); made on
    // first use and kept.
    const PageLayout &pageAt(int first, int16_t menu) const;
    // The entries of a page's list for a price column, kept as the page
    // texts are.
    const QStringList &listEntriesOf(const PageLayout &page, PriceColumns columns) const;
    bool hasDuplicateSWRec() const { return m_duplicateSWRec != 0; }
    int32_t duplicateSWRec() const { return m_duplicateSWRec; }

    SuffixFormat suffix;

    // The extension rows of the part, in the catalogue's natural order.
    std::vector<ExtensionRow> extension;
    // The part number as the extension rows write it (empty without any).
    QString extensionItem;
    // The extension rows in the wizard's order (group, presentation, value,
    // position; a missing value first), undefined and superseded ones too.
    std::vector<const ExtensionRow *> inWizardOrder() const;
    // "Double" rows at a position, in that order.
    std::vector<const ExtensionRow *> doublesAt(int position) const;
    // Defined rows of presentation code "ZZZ" at a position (the defaults).
    std::vector<const ExtensionRow *> defaultsAt(int position) const;
    // Defined rule rows of a directive code (RefuseIf_RowCol, Refuse_RowCol>).
    std::vector<const ExtensionRow *> rules(const QString &code) const;
    // Defined superseded rows with every replacement column set, in the
    // wizard's order (group, presentation, value, position).
    const std::vector<const ExtensionRow *> &superseded() const { return m_superseded; }
    // Those of them whose old characters a suffix holds at their position
    // (letter case aside), in the same order.
    std::vector<const ExtensionRow *> supersededIn(QStringView suffix) const;
    // The SWRecs of the list of major functional groups (defined, Typ "A",
    // a menu).
    bool isGroupRow(int32_t swRec) const { return m_groupRecs.contains(swRec); }
    // The first row of that list with the menu; none when the menu has none.
    const ExtensionRow *groupRowOfMenu(int16_t menu) const { return m_groupRowOfMenu.value(menu); }
    // Rows with a menu and a position, by menu.
    const std::vector<const ExtensionRow *> &menuRows() const { return m_menuRows; }
    // The first of the rows with a menu and a position (of the list of
    // major groups only, or any), in that order, whose characters a suffix
    // holds at the row's position (an option of several positions compared
    // with all of them, letter case aside); none when no row's are there.
    const ExtensionRow *menuRowIn(QStringView suffix, bool groupsOnly) const;
    // The characters of the "Double" row at a position (the last one
    // there), where no single option writes the same ones: a code holding
    // them there names two options together. Empty when there is none.
    QString combinedAt(int position) const { return m_combined.value(position); }
    // The page texts of rows[index] for a price column; built on first use
    // and kept (while the user's locale stays the same).
    const OptionRowTexts &textsOf(int index, PriceColumns columns) const;
    // "Base Price: " and the part's price in the user's currency format (or
    // why there is none), as the wizard's header shows it; kept the same way.
    const QString &basePriceText(PriceColumns columns) const;
    // The helper text of an option row of the part; none when it has none.
    std::optional<QString> helperOf(int32_t swRec) const;
    // The option rows of the same kind and step as rows[index] that write
    // the same characters at the same position (letter case aside), itself
    // among them: a code holding them names any. Indexes into `rows`, in
    // order; empty when no other row writes alike.
    const std::vector<int> &twinsOf(int index) const;
    // The rows a step records as chosen (indexes into `rows`), in the order
    // the result lists them: its list entry, option buttons and ticked
    // boxes. On a typed-entry page the seventh box element is the typed
    // row and the eighth its number, which is no row.
    std::vector<int> rowsChosenOn(const WizStep &step) const;
    // Whether two sets of choices can write the same characters somewhere:
    // rows with twins, or a "Double" row.
    bool writesAlike() const { return !m_twinGroups.empty() || !m_doubles.isEmpty(); }
    // The characters (upper-cased) that the part's defined rows can write
    // at each of `width` suffix positions: an option its own, a typed
    // number any digit (alone in its position, a letter too); superseded
    // rows their old and new characters, unless only today's options
    // count. Made on first use and kept.
    const QList<QSet<QChar>> &writableCharacters(int width, bool currentOnly) const;
    // The check boxes that write at a position (indexes into `rows`, in
    // order).
    std::span<const int> checkBoxesAt(int position) const;
    // The part's refusal rules as pairs of options (Conflicts.h).
    const Conflicts &conflicts() const;

private:
    void index();
    void indexMenuRows();

    QHash<int32_t, int> m_bySwRec;
    std::vector<int> m_stepEnd;
    std::vector<int> m_typedRows;
    mutable QHash<std::pair<int, int16_t>, std::shared_ptr<const PageLayout>> m_pages;
    int32_t m_duplicateSWRec = 0;
    std::vector<const ExtensionRow *> m_superseded;
    // The directive rows by what the wizard looks them up by.
    QHash<int, std::vector<const ExtensionRow *>> m_doubles;  // by position
    QHash<int, std::vector<const ExtensionRow *>> m_defaults; // by position
    std::vector<const ExtensionRow *> m_refuseIf;             // RefuseIf_RowCol
    std::vector<const ExtensionRow *> m_refuseGreater;        // Refuse_RowCol>
    std::vector<const ExtensionRow *> m_menuRows;
    QHash<int, QString> m_combined;
    // Rows that write alike, in groups of two or more, and each such row's
    // group.
    std::vector<std::vector<int>> m_twinGroups;
    QHash<int, size_t> m_twinGroupOf;
    QSet<int32_t> m_groupRecs;
    QHash<int16_t, const ExtensionRow *> m_groupRowOfMenu;
    // The rows with a menu and a position by what they write where: for
    // each place, the first row (index into m_menuRows) of each characters
    // upper-cased. Those of the group list, and all.
    struct MenuRowsAt
    {
        int16_t position = 0;
        qsizetype width = 0;
        QHash<QString, size_t> first;
    };
    std::array<std::vector<MenuRowsAt>, 2> m_menuRowsAt;
    // The superseded rows by their place and old characters (upper-cased):
    // indexes into m_superseded, in order.
    struct SupersededAt
    {
        int16_t position = 0;
        int16_t width = 0;
        QHash<QString, std::vector<size_t>> rows;
    };
    std::vector<SupersededAt> m_supersededAt;
    // The check boxes by their position, in order.
    QHash<int, std::vector<int>> m_boxesAt;
    mutable QHash<std::pair<int, bool>, QList<QSet<QChar>>> m_writable;
    std::unique_ptr<const Conflicts> m_conflicts; // made when the rows are read
    void keepTextsOfLocale() const;
    mutable std::array<std::vector<std::optional<OptionRowTexts>>, 2> m_texts;
    mutable std::array<std::optional<QString>, 2> m_basePriceTexts;
    mutable QLocale m_textsLocale;
};
