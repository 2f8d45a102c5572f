// The wizard's entry points: prepare a fresh wizard, show it modally, read
// the result back, unload it.
#include "wizard/WizardEntryPoints.h"

#include "common/Interaction.h"
#include "wizard/PartWiz.h"

PartWizHost::~PartWizHost() = default;

void HeadlessWizardHost::showModal(PartWiz &wiz)
{
    wiz.Form_Activate();
    if (wiz.controls().visible && interact)
        interact(wiz);
    if (afterHide)
        afterHide(wiz);
}

namespace {

// A price as number text: a leading blank when not negative, no trailing
// zeros (" 119.75", " 100", "-3.5").

// The price handed back: the one handed in while its number text is
// unchanged (that text is written with a decimal point whatever the locale,
// so the locale must not read it), else the rebuilt price, which is in the
// user's currency format.
Currency priceFromText(const QString &text, const QString &textIn, Currency priceIn)
{
    if (text == textIn)
        return priceIn;
    return Currency::fromNumericText(text).value_or(Currency());
}

bool cancelled(const PartWiz &wiz)
{
    return wiz.cancelled();
}

void showModal(PartWiz &wiz, PartWizHost &host)
{
    wiz.show();
    host.showModal(wiz);
}

// Run, Run_OldPrice and Run_Other differ only in the price columns and in
// whether "OTHER" options are looked for.
bool runWithPrice(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
                  Currency &fPrice, uint8_t runMode, bool *otherUsed)
{
    PartWiz wiz(db, ui);
    wiz.prepare(runMode, partToOrder);
    wiz.setOrderCodeIn(orderCode);
    const QString priceIn = fPrice.toNumberText();
    wiz.setPriceText(priceIn);
    showModal(wiz, host);

    fPrice = priceFromText(wiz.priceText(), priceIn, fPrice);
    orderCode = wiz.orderCodeIn();
    const bool finished = !cancelled(wiz);
    if (otherUsed && finished) {
        *otherUsed = false;
        for (const QString &line : wiz.controls().LstResults) {
            // An option named OTHER follows a heading; a line that starts
            // with the word is not one.
            if (line.indexOf(QStringLiteral("OTHER"), 0, Qt::CaseInsensitive) > 0) {
                *otherUsed = true;
                break;
            }
        }
    }
    wiz.Form_Unload();
    ui.processEvents();
    return finished;
}

} // namespace

namespace WizardEntryPoints {

bool Run(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
         Currency &fPrice)
{
    return runWithPrice(db, ui, host, partToOrder, orderCode, fPrice, PartWiz::ModeRun, nullptr);
}

bool Run_OldPrice(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
                  Currency &fPrice)
{
    return runWithPrice(db, ui, host, partToOrder, orderCode, fPrice, PartWiz::ModeRunOldPrice, nullptr);
}

bool Run_Other(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
               Currency &fPrice, bool &otherUsed)
{
    return runWithPrice(db, ui, host, partToOrder, orderCode, fPrice, PartWiz::ModeRunOther, &otherUsed);
}

bool TreeRun(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
             QString &details)
{
    PartWiz wiz(db, ui);
    wiz.prepare(PartWiz::ModeTreeRun, partToOrder);
    wiz.setOrderCodeIn(orderCode);
    showModal(wiz, host);

    orderCode = wiz.orderCodeIn();
    const bool finished = !cancelled(wiz);
    if (finished)
        details = wiz.resultText();
    wiz.Form_Unload();
    return finished;
}

bool WizOrder(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
              Currency &fPrice, QString &detail)
{
    PartWiz wiz(db, ui);
    wiz.prepare(PartWiz::ModeWizOrder, partToOrder);
    // WizOrder deals in suffixes: the code handed in and back is the suffix.
    wiz.setSuffixCode(orderCode);
    const QString priceIn = fPrice.toNumberText();
    wiz.setPriceText(priceIn);
    showModal(wiz, host);

    fPrice = priceFromText(wiz.priceText(), priceIn, fPrice);
    orderCode = wiz.suffixCode();
    const bool finished = !cancelled(wiz);
    if (finished)
        detail = wiz.resultText();
    wiz.Form_Unload();
    return finished;
}

} // namespace WizardEntryPoints
