#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Names of the catalogue's tables and columns, and its reserved values.
namespace Schema {

inline const QString ObParts = QStringLiteral("ObParts");
inline const QString ObPartsCat = QStringLiteral("ObPartsCat");
inline const QString CatIn = QStringLiteral("CatIn");
inline const QString CatFun = QStringLiteral("CatFun");
inline const QString CatOut = QStringLiteral("CatOut");
inline const QString CatProdSearchTilles = QStringLiteral("CatProdSearchTilles");
inline const QString ObPartsExtention = QStringLiteral("ObPartsExtention");
inline const QString obpartsoptions = QStringLiteral("obpartsoptions");

// The catalogue's file name, as it ships and in the data folder.
inline const QString CatalogueFileName = QStringLiteral("QELT2023-6.mdb");

// Reserved values.
constexpr int ProdTypeDiscontinued = 99;
constexpr int ProdTypeDiscontinuedAccessory = 25;
inline const QString InputGroupTyp = QStringLiteral("I");
inline const QString SuffixWidth = QStringLiteral("SuffixWidth");
inline const QString Double = QStringLiteral("Double");
inline const QString RefuseRowColGreater = QStringLiteral("Refuse_RowCol>");
inline const QString RefuseIfRowCol = QStringLiteral("RefuseIf_RowCol");
inline const QString MajorGroupTyp = QStringLiteral("A");
inline const QString DefaultTyp = QStringLiteral("ZZZ");
inline const QString FillIfRowCol = QStringLiteral("Fill_if_Row_Col");
inline const QString FillNotRowCol = QStringLiteral("Fill_NotRow_Col");
inline const QString Empty = QStringLiteral("Empty");

struct TableColumns
{
    QString table;
    QStringList columns;
};

// Every table and column that the program reads.
QList<TableColumns> requiredColumns();

} // namespace Schema
