/*
 * Holds the help line's texts in one hash, built on first use and keyed by the codes that controls
 * carry as tags. Named codes serve the guide's lists, the search controls, the buttons and the
 * panes, and numeric codes serve the product types. text looks a code up and gives an empty string
 * for any code without an entry.
 */
#include "window/HelpTexts.h"

#include <QHash>

namespace HelpTexts {

namespace {

// Shared endings are built first so that the entries using them keep the same wording.
QHash<QString, QString> buildTable()
{
    // guideEnding is the whole text of qsgf and the tail of qsgb, so the guide option and the
    // guide panel end alike.
    const QString guideEnding =
        QStringLiteral(
            "The QSG can find products by selecting 1 Input, 2 Function, 3 Output and finally select a product. ")
        + QStringLiteral("The ordering wizard button will be available after a product is selected.");
    // searchEnding is the whole text of tsbf and the tail of tsb.
    const QString searchEnding = QStringLiteral(
        "Enter any part of a description or part number to get a list of products  The ordering wizard button will be "
        "available after a product is selected.");
    // accessoryDiscount closes the texts of codes 20, 21 and 22.
    const QString accessoryDiscount = QStringLiteral(
        "Accessory have a different discount structure to QELT manufactured  items by QELT.  Delivery is "
        "typically 12 days.");

    // QHash matches keys exactly and case-sensitively, so a control's tag must equal its key
    // character for character.
    QHash<QString, QString> t;
    t.insert(QStringLiteral("input"), QStringLiteral("Select a product input."));
    t.insert(QStringLiteral("function"), QStringLiteral("Select a product function"));
    t.insert(QStringLiteral("output"), QStringLiteral("Select a product output"));
    // qsgb and tsb are the two search type options; qsgf and tsbf are the panels that each of them
    // shows, as QsgForm::controlTag assigns them.
    t.insert(QStringLiteral("qsgb"), QStringLiteral("Select to use the quick selection guide. ") + guideEnding);
    t.insert(QStringLiteral("tsb"), QStringLiteral("Select to use the text search function. ") + searchEnding);
    t.insert(QStringLiteral("qsgf"), guideEnding);
    t.insert(QStringLiteral("tsbf"), searchEnding);
    // owb is the tag of every order, product page and history button.
    t.insert(
        QStringLiteral("owb"),
        QStringLiteral("The ordering wizard will build the full QELT order code and prompt for any calibration details "
                       "required.  If a password is supplied then the results will also contain the Australian "
                       "recommended retail price.  Please enquire with your distributor for discounted prices if "
                       "ordering qualifying quantities"));
    t.insert(QStringLiteral("prodlist"), QStringLiteral("Select a product to enable the ordering wizard button."));
    // helper is the tag of the help line itself.
    t.insert(QStringLiteral("helper"), QStringLiteral("Hover the mouse over the screen and the help appears here."));
    t.insert(QStringLiteral("close"), QStringLiteral("Good by !"));
    // wizres is the tag of the output pane and of the labels and panels around it.
    t.insert(
        QStringLiteral("wizres"),
        QStringLiteral("Output from the ordering wizard is added to the end of this text.  You may add copy and paste "
                       "in this window however the contents is not saved, you must save your work elsewhere."));
    // Numeric keys are product type numbers written as text. controlTag gives a type box
    // QString::number of its type, so the box for type 1 looks up "1".
    t.insert(
        QStringLiteral("1"),
        QStringLiteral("Premier products represent the best value for the selected function and have faster delivery "
                       "times, typically 4 days."));
    t.insert(
        QStringLiteral("2"),
        QStringLiteral("Standard products usually have all the features of the premier products and may have a higher "
                       "price or delivery time, typically 5 days."));
    t.insert(
        QStringLiteral("3"),
        QStringLiteral("Niche products are usually designed to perform less common functions and may contain made to "
                       "order assemblies. Niche products have longer delivery times, typically 10 days. "));
    t.insert(QStringLiteral("4"),
             QStringLiteral(
                 "Traditional products usually contain the same functionally as standard and premier products but "
                 "have a different connection, part number or specifications. Traditional products are still "
                 "available as a service to our customers that have them specified in their plants.  Delivery is "
                 "typically 12 days."));
    t.insert(
        QStringLiteral("5"),
        QStringLiteral("Phase-out products are in the process of being discontinued but are still available. Phase-out "
                       "products will remain available for a limited period and usually have higher price and lead "
                       "time.  Delivery is typically 12 days."));
    t.insert(
        QStringLiteral("6"),
        QStringLiteral("QELT support products, are made to solve a particular problem not necessarily related to our "
                       "standard products."));
    // Codes 7, 9 to 17, 23 and 24 have no entry and give an empty help line.
    t.insert(QStringLiteral("8"), QStringLiteral("Service items include support, repairs, reports. Times vary."));
    t.insert(QStringLiteral("18"), QStringLiteral("QELT Accessory items are our design and manufacture."));
    t.insert(
        QStringLiteral("19"),
        QStringLiteral("Value Added Accessory items are purchased items that QELT has added our own assemblies to suit "
                       "the customer requirement."));
    t.insert(QStringLiteral("20"),
             QStringLiteral(
                 "Accessory items are not manufactured by QELT. Accessory items only have 1 year warranty and may "
                 "not be returned for credit. ")
                 + accessoryDiscount);
    t.insert(QStringLiteral("21"),
             QStringLiteral("Accessory items may not be manufactured by QELT and only have 1 year warranty. ")
                 + accessoryDiscount);
    t.insert(QStringLiteral("22"),
             QStringLiteral("Phase Out Accessory are not recommended for new designs. Accessory items may not be "
                            "manufactured by QELT and only have 1 year warranty. ")
                 + accessoryDiscount);
    t.insert(QStringLiteral("25"),
             QStringLiteral(
                 "Discontinued Accessory are not generally no longer available and alternate products are usually "
                 "listed."));
    return t;
}

} // namespace

// The function-local static is built on the first call, which C++ makes thread-safe, and is reused
// after that; QHash::value gives a null QString for an unknown code.
QString text(const QString &helpCode)
{
    static const QHash<QString, QString> table = buildTable();
    return table.value(helpCode);
}

} // namespace HelpTexts
