-- Catalogue schema.
--
-- Conventions the catalogue engine relies on:
--  * Text columns are declared COLLATE NOCASE. The engine replaces SQLite's
--    ASCII-only NOCASE by a collation that ignores the case of every letter,
--    as the maker's Access database does, so build catalogues with the
--    program's own tools (qelt-mkcatalogue), never with the sqlite3 shell,
--    or the indexes on these columns would be ordered differently.
--  * Yes/no columns are declared YESNO: 0 is No, any other number is Yes.
--  * Money columns are declared CURRENCY; a value may be stored as an
--    integer, a real or a decimal text and is read exactly to 1/10000.

CREATE TABLE ObPartsCat (
    ItemBase    TEXT COLLATE NOCASE PRIMARY KEY,
    ProdType    INTEGER,
    Cat         YESNO NOT NULL DEFAULT 0,
    Sort        INTEGER
);

CREATE TABLE ObParts (
    Item        TEXT COLLATE NOCASE PRIMARY KEY,
    Description TEXT COLLATE NOCASE,
    P_Sell      CURRENCY,
    N_Sell      CURRENCY,
    ItemBase    TEXT COLLATE NOCASE,
    Sq          YESNO NOT NULL DEFAULT 0,
    ProdGrp     TEXT COLLATE NOCASE,
    BoxStock    INTEGER
);
CREATE INDEX ObParts_ItemBase ON ObParts(ItemBase);

CREATE TABLE CatProdSearchTilles (
    Typ         TEXT COLLATE NOCASE,
    FunGrp      INTEGER,
    Title       TEXT COLLATE NOCASE
);

CREATE TABLE CatIn (
    Item        TEXT COLLATE NOCASE,
    FunGrp      INTEGER,
    Title       TEXT COLLATE NOCASE
);
CREATE INDEX CatIn_Item ON CatIn(Item);
CREATE INDEX CatIn_FunGrp ON CatIn(FunGrp);

CREATE TABLE CatFun (
    Item        TEXT COLLATE NOCASE,
    FunGrp      INTEGER,
    Title       TEXT COLLATE NOCASE
);
CREATE INDEX CatFun_Item ON CatFun(Item);

CREATE TABLE CatOut (
    Item        TEXT COLLATE NOCASE,
    FunGrp      INTEGER,
    Title       TEXT COLLATE NOCASE
);
CREATE INDEX CatOut_Item ON CatOut(Item);

CREATE TABLE obpartsoptions (
    SWCode      TEXT COLLATE NOCASE PRIMARY KEY,
    Typ         TEXT COLLATE NOCASE,
    SWHeading   TEXT COLLATE NOCASE,
    SWDesc      TEXT COLLATE NOCASE,
    AddPrice    CURRENCY,
    N_AddPrice  CURRENCY,
    Hed1        TEXT COLLATE NOCASE,
    Cal1        TEXT COLLATE NOCASE,
    Hed2        TEXT COLLATE NOCASE,
    Cal2        TEXT COLLATE NOCASE,
    Hed3        TEXT COLLATE NOCASE,
    Cal3        TEXT COLLATE NOCASE,
    Helper      TEXT COLLATE NOCASE
);

CREATE TABLE ObPartsExtention (
    Item         TEXT COLLATE NOCASE,
    SWRec        INTEGER PRIMARY KEY,
    Menu         INTEGER,
    Switch       INTEGER,
    SwitchDigits INTEGER,
    SWValue      INTEGER,
    SWCode       TEXT COLLATE NOCASE,
    Grp          TEXT COLLATE NOCASE,
    Ns           INTEGER,
    Nw           INTEGER,
    Nv           INTEGER
);
CREATE INDEX ObPartsExtention_Item ON ObPartsExtention(Item, Grp);
CREATE INDEX ObPartsExtention_SWCode ON ObPartsExtention(SWCode);
