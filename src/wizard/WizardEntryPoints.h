#pragma once

#include "common/Currency.h"

#include <QString>
#include <functional>

class Catalogue;
class Interaction;
class PartWiz;

// How the wizard window is shown modally. The desktop program shows the real
// dialog (PartWizView); the tests and the command-line tool use
// HeadlessWizardHost. showModal returns when the wizard has hidden itself
// (or, headless, when there is nobody left to act).
class PartWizHost
{
public:
    virtual ~PartWizHost();
    virtual void showModal(PartWiz &wiz) = 0;
};

// Shows nothing: the first activation runs, then `interact` (when set) acts
// on the wizard as a user would, as long as the wizard stays visible;
// `afterHide` sees the wizard once more before the entry point reads it back
// and unloads it.
class HeadlessWizardHost : public PartWizHost
{
public:
    std::function<void(PartWiz &)> interact;
    std::function<void(PartWiz &)> afterHide;
    void showModal(PartWiz &wiz) override;
};

// The wizard's entry points: a part number in; order code, price and result
// text out. Each call creates a fresh wizard, shows it through the host and
// reads it back; true when the user finished, false when cancelled.
namespace WizardEntryPoints {

bool Run(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
         Currency &fPrice);
bool Run_OldPrice(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
                  Currency &fPrice);
bool Run_Other(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
               Currency &fPrice, bool &otherUsed);
bool TreeRun(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
             QString &details);
bool WizOrder(Catalogue &db, Interaction &ui, PartWizHost &host, const QString &partToOrder, QString &orderCode,
              Currency &fPrice, QString &detail);

} // namespace WizardEntryPoints
